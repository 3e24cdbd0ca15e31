#pragma once
// Reads a recovery record, whatever state it is in: every whole entry
// before the first damaged or cut one counts, nothing after it.
#include "recovery/core/journal_format.h"

#include <optional>
#include <vector>

namespace cm::journal {

struct Op {
    EntryType type = EntryType::Insert; // Insert, Delete, Mark; hex records also Overwrite, Copy, Zeros
    qint64 position = 0;                // Mark: time of the last edit
    qint64 length = 0;                  // Delete: bytes removed; Mark: text length; Copy, Zeros: bytes put in
    qint64 offset = 0;                  // Copy: where in the starting data
    QByteArray bytes;                   // Insert, Overwrite
};

struct Record {
    Header header;
    bool hasSnapshot = false;
    QByteArray snapshot;
    std::vector<Op> ops;
    // Time of the last edit the record holds (its last mark; else its creation).
    qint64 lastEditMs = 0;
    // Something after the last whole entry could not be read.
    bool damaged = false;
};

// Null when the data is no record at all (no magic or no readable header).
std::optional<Record> parseRecord(QByteArrayView data);

// Lines the recovered edits touched, 1-based, in the recovered text.
struct ChangedLines {
    qint64 first = 0;
    qint64 last = 0;
    // The same span in bytes, [fromByte, toByte).
    qint64 fromByte = 0;
    qint64 toByte = 0;
    qint64 edits = 0;
    // Entries of Record::ops that applied (the rest did not fit).
    qsizetype appliedOps = 0;
};

// Hex records grow the data no further than this (a zero run of any length
// fits in a few bytes of a record).
inline constexpr qint64 kMaxAppliedSize = qint64(1) << 30;

// Applies the record's edits to text (the snapshot when it has one, else
// the base file's text, or its bytes for a hex record). Copy entries take
// their bytes from that starting data. Stops at the first edit that does not fit the
// text or at a mark whose length disagrees, keeping the text as it was at
// the last consistent point; false then.
bool applyRecord(const Record& record, QByteArray& text, ChangedLines* changed = nullptr);

} // namespace cm::journal
