/*
 * Turns a left-over record file into a Candidate for the start-up list and words what it holds.
 * inspectRecord parses the record and compares the base file's identity with the recorded one.
 * When the record has a snapshot or its base is unchanged, it replays the edits to get the
 * recovered text and the lines they touch. recoveredText rebuilds the text on demand when
 * inspection could not. describeChanges and describeBase turn a Candidate into the list's wording.
 */
#include "recovery/core/recovery_candidate.h"

#include "platform/documents/document_files.h"
#include "recovery/core/file_identity.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace cm::journal {
namespace {

QByteArray readAll(const QString& path, bool* ok) {
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

QString tr(const char* text) {
    return QCoreApplication::translate("Recovery", text);
}

// The lines of text between what it shares with base at its start and end.
ChangedLines linesDiffering(const QByteArray& base, const QByteArray& text) {
    ChangedLines lines;
    // Identical texts return a default ChangedLines.
    if (base == text)
        return lines;
    const qsizetype shorter = qMin(base.size(), text.size());
    qsizetype head = 0;
    while (head < shorter && base[head] == text[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && base[base.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    lines.fromByte = head;
    lines.toByte = text.size() - tail;
    // Lines are 1-based: one plus the newlines before the first differing byte.
    lines.first = 1 + std::count(text.cbegin(), text.cbegin() + head, '\n');
    lines.last = lines.first + std::count(text.cbegin() + head, text.cend() - tail, '\n');
    lines.edits = 1;
    return lines;
}

} // namespace

std::optional<Candidate> inspectRecord(const QString& recordPath) {
    bool ok = false;
    const QByteArray data = readAll(recordPath, &ok);
    auto record = ok ? parseRecord(data) : std::nullopt;
    // Unreadable or unparsable files, and records with neither a snapshot nor any op, are not
    // offered.
    if (!record || (!record->hasSnapshot && record->ops.empty()))
        return std::nullopt;
    Candidate c;
    c.recordPath = recordPath;
    c.record = std::move(*record);
    const BaseIdentity& base = c.record.header.base;
    // An empty base path leaves base as Untitled.
    if (!base.path.isEmpty()) {
        const BaseIdentity now = identifyFile(base.path);
        c.base = now.size < 0 ? BaseState::Missing : now == base ? BaseState::Unchanged : BaseState::Changed;
    }
    const bool hex = c.record.header.hex;
    // Hex records start from the file's raw bytes, text records from its decoded text.
    auto startingData = [hex](const QString& path, bool* ok) { return hex ? baseBytes(path, ok) : baseText(path, ok); };
    QByteArray text;
    bool known = c.record.hasSnapshot;
    // Without a snapshot, the edits are replayed only onto a base file that is exactly the
    // recorded version; known then says whether it could be read.
    if (!known && c.base == BaseState::Unchanged)
        text = startingData(base.path, &known);
    if (known) {
        ChangedLines lines;
        applyRecord(c.record, text, &lines);
        c.lines = lines;
        c.text = text;
        bool readable = false;
        // For a snapshot record, the reported lines become those that differ from the file as it
        // is on disk now, or from nothing when untitled. An unreadable file keeps the range
        // applyRecord gave.
        const QByteArray disk = c.record.hasSnapshot && c.base != BaseState::Untitled && c.base != BaseState::Missing
                                    ? startingData(base.path, &readable)
                                    : QByteArray();
        if (readable || c.base == BaseState::Untitled)
            c.lines = linesDiffering(disk, text);
    }
    return c;
}

QByteArray baseText(const QString& path, bool* ok) {
    LoadedText loaded = loadTextDocument(path);
    *ok = loaded.status == ReadStatus::Ok;
    return *ok ? loaded.utf8 : QByteArray();
}

QByteArray baseBytes(const QString& path, bool* ok) {
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly) && file.size() <= kMaxHexInMemory;
    QByteArray bytes = *ok ? file.readAll() : QByteArray();
    *ok = *ok && bytes.size() == file.size();
    return *ok ? bytes : QByteArray();
}

QByteArray recoveredText(const Candidate& c) {
    if (c.text)
        return *c.text;
    bool ok = false;
    // Text not worked out at inspection is rebuilt from the base file as it is now, even when that
    // file has changed.
    QByteArray text =
        c.record.header.hex ? baseBytes(c.record.header.base.path, &ok) : baseText(c.record.header.base.path, &ok);
    applyRecord(c.record, text);
    return text;
}

QString describeChanges(const Candidate& c) {
    if (!c.lines) {
        qint64 edits = 0;
        // Without line information, every op except a Mark counts as one edit.
        for (const Op& op : c.record.ops)
            edits += op.type != EntryType::Mark;
        return edits == 1 ? tr("1 edit") : tr("%1 edits").arg(edits);
    }
    const ChangedLines& l = *c.lines;
    if (l.edits == 0)
        return c.record.hasSnapshot ? (c.record.header.hex ? tr("new data") : tr("new text")) : tr("no edits");
    if (c.record.header.hex) {
        // Offsets as the hex view shows them.
        auto offset = [](qint64 v) { return QStringLiteral("0x") + QString::number(v, 16).toUpper(); };
        // A span of at most one byte names a single offset. toByte is exclusive, so bytes 16 to 18
        // read "bytes 0x10-0x11".
        const QString bytes = l.toByte - l.fromByte <= 1
                                  ? tr("byte %1").arg(offset(l.fromByte))
                                  : tr("bytes %1-%2").arg(offset(l.fromByte), offset(l.toByte - 1));
        // Snapshot records give no edit count, only the changed range.
        if (c.record.hasSnapshot)
            return tr("%1 changed").arg(bytes);
        return l.edits == 1 ? tr("%1, 1 edit").arg(bytes) : tr("%1, %2 edits").arg(bytes).arg(l.edits);
    }
    const QString lines = l.first == l.last ? tr("line %1").arg(l.first) : tr("lines %1-%2").arg(l.first).arg(l.last);
    if (c.record.hasSnapshot)
        return tr("%1 changed").arg(lines);
    return l.edits == 1 ? tr("%1, 1 edit").arg(lines) : tr("%1, %2 edits").arg(lines).arg(l.edits);
}

QString describeBase(const Candidate& c) {
    QString note;
    switch (c.base) {
    case BaseState::Untitled:
    case BaseState::Unchanged:
        break;
    case BaseState::Changed:
        if (c.record.header.hex)
            note = c.record.hasSnapshot
                       ? tr("The file has changed on disk since; the recovered bytes are the ones you had.")
                       : tr("The file has changed on disk since; the recovered byte edits are applied to "
                            "the new version and may not fit it.");
        else
            note = c.record.hasSnapshot
                       ? tr("The file has changed on disk since; the recovered text is the one you typed.")
                       : tr("The file has changed on disk since; the recovered edits are applied to the "
                            "new version and may not fit it.");
        break;
    case BaseState::Missing:
        note = c.record.hasSnapshot ? tr("The file no longer exists.")
                                    : tr("The file no longer exists; its edits cannot be recovered.");
        break;
    }
    // The damage note follows any base note, joined by a space.
    if (c.record.damaged)
        note += (note.isEmpty() ? QString() : QStringLiteral(" ")) +
                tr("The record is damaged; the text is recovered up to the damage.");
    return note;
}

} // namespace cm::journal
