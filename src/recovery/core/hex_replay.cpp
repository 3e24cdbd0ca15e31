/*
 * Replays a hex record into a loaded document, one edit at a time. fittingOps first runs the
 * checks applyRecord makes, but on sizes alone, so replayHexRecord applies exactly the entries
 * applyRecord would keep, without building the data in memory. Insert, Delete and Overwrite go
 * through the document's selection and buffer calls. Copy and Zeros go in chunk by chunk, and Copy
 * reads its bytes from the starting file.
 */
#include "recovery/core/hex_replay.h"

#include "hex/core/hex_document.h"

#include <QFile>

namespace cm::journal {
namespace {

// Bytes put in at most this many at a time.
constexpr qint64 kChunk = qint64(16) << 20;

// The selection end is the last byte of the range, hence pos + length - 1. Callers skip
// zero-length ranges, whose end would fall before their start.
bool selectRange(HexDocument& data, qint64 pos, qint64 length) {
    return data.setSelStart(pos) && data.setSelEnd(pos + length - 1);
}

} // namespace

qsizetype fittingOps(const Record& record, qint64 startSize) {
    // The same checks as applyRecord, on sizes only.
    qint64 size = startSize;
    // Entries up to and including the last mark whose length matched. This is returned when a
    // later entry fails, because applyRecord rolls back to that mark. Example: Insert of 5 bytes,
    // Mark of startSize + 5, then a Delete past the end returns 2.
    qsizetype consistent = 0;
    for (qsizetype i = 0; i < qsizetype(record.ops.size()); ++i) {
        const Op& op = record.ops[size_t(i)];
        const bool at = op.position >= 0 && op.position <= size;
        bool ok = true;
        switch (op.type) {
        case EntryType::Insert:
            ok = at;
            size += op.bytes.size();
            break;
        case EntryType::Delete:
            ok = at && op.length >= 0 && op.length <= size - op.position;
            size -= op.length;
            break;
        case EntryType::Overwrite:
            ok = at && op.bytes.size() <= size - op.position;
            break;
        case EntryType::Copy:
            // Copy reads from the starting data, so its offset and length are checked against
            // startSize, not the current size. Growth is capped at kMaxAppliedSize, as in
            // applyRecord.
            ok = at && op.length >= 0 && op.length <= kMaxAppliedSize - size && op.offset >= 0 &&
                 op.offset <= startSize && op.length <= startSize - op.offset;
            size += op.length;
            break;
        case EntryType::Zeros:
            ok = at && op.length >= 0 && op.length <= kMaxAppliedSize - size;
            size += op.length;
            break;
        case EntryType::Mark:
            ok = op.length == size;
            if (ok)
                consistent = i + 1;
            break;
        default:
            ok = false;
        }
        if (!ok)
            return consistent;
    }
    return qsizetype(record.ops.size());
}

bool replayHexRecord(HexDocument& data, const Record& record, const QString& startingFile, QString* error) {
    QFile start(startingFile);
    if (!start.open(QIODevice::ReadOnly)) {
        if (error)
            *error = start.errorString();
        return false;
    }
    const qsizetype n = fittingOps(record, start.size());
    auto failed = [&]() {
        if (error)
            *error = data.lastError().isEmpty() ? QStringLiteral("An edit does not fit the data.") : data.lastError();
        return false;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const Op& op = record.ops[size_t(i)];
        bool ok = true;
        switch (op.type) {
        case EntryType::Insert:
            ok = op.bytes.isEmpty() || data.InsertBuffer(op.bytes, op.position);
            break;
        case EntryType::Delete:
            ok = op.length == 0 || (selectRange(data, op.position, op.length) && data.DeleteSelection());
            break;
        case EntryType::Overwrite:
            ok = op.bytes.isEmpty() ||
                 (selectRange(data, op.position, op.bytes.size()) && data.ReplaceSelection(op.bytes));
            break;
        case EntryType::Copy:
        case EntryType::Zeros:
            // Chunks land one after another. A 40 MiB run goes in as 16, 16 and 8 MiB, at
            // position, position + 16 MiB and position + 32 MiB. A Zeros chunk is the zero-filled
            // buffer just as it was created.
            for (qint64 done = 0; ok && done < op.length; done += kChunk) {
                const qint64 len = qMin(kChunk, op.length - done);
                QByteArray bytes(len, '\0');
                if (op.type == EntryType::Copy &&
                    (!start.seek(op.offset + done) || start.read(bytes.data(), len) != len)) {
                    if (error)
                        *error = start.errorString();
                    return false;
                }
                ok = data.InsertBuffer(bytes, op.position + done);
            }
            break;
        // Marks change nothing here, because fittingOps already checked them.
        default:
            break;
        }
        if (!ok)
            return failed();
    }
    return true;
}

} // namespace cm::journal
