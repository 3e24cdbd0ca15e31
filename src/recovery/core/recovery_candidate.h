#pragma once
// What the start-up list says about one left-over record.
#include "recovery/core/journal_reader.h"

#include <optional>

namespace cm::journal {

enum class BaseState { Untitled, Unchanged, Changed, Missing };

struct Candidate {
    QString recordPath;
    Record record;
    BaseState base = BaseState::Untitled;
    // Known when the record holds its whole text or the base file is unchanged.
    std::optional<ChangedLines> lines;
    // The record's text (snapshot records) or the base file's bytes with the
    // edits, when that could be worked out.
    std::optional<QByteArray> text;
};

// Null when the file is no record (or holds no edit worth offering).
std::optional<Candidate> inspectRecord(const QString& recordPath);

// The file's text as the editor holds it (decoded, UTF-8).
QByteArray baseText(const QString& path, bool* ok);
// The file's bytes, for hex records; refused above kMaxHexInMemory.
inline constexpr qint64 kMaxHexInMemory = qint64(512) << 20;
QByteArray baseBytes(const QString& path, bool* ok);
// The record's edits on its base: the file as it is now when not kept whole
// (its bytes for a hex record, its decoded text otherwise).
QByteArray recoveredText(const Candidate& candidate);

// "lines 3-17, 12 edits"; "1 edit" when the lines are unknown.
QString describeChanges(const Candidate& candidate);
// "", or why the text may not be what it was ("The file has changed on disk since.").
QString describeBase(const Candidate& candidate);

} // namespace cm::journal
