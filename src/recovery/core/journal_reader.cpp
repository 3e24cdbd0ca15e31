/*
 * Turns a record file's bytes back into a Record and replays it onto text. parseRecord walks the
 * frames in order, checking marker, length and CRC-32. It stops at the first bad or cut frame,
 * sets damaged, and keeps everything before it. The first frame must be a header, or nothing is
 * returned. applyRecord then applies the ops to the starting text, rolls back to the last mark
 * whose length agreed when an edit does not fit, and reports the touched span in bytes and lines.
 */
#include "recovery/core/journal_reader.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace cm::journal {
namespace {

// Little-endian, the reverse of putU32. The caller has already checked that the bytes are there.
std::uint32_t getU32(QByteArrayView d, qsizetype at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(static_cast<std::uint8_t>(d[at + i])) << (8 * i);
    return v;
}

qint64 getI64(QByteArrayView d, qsizetype at) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= std::uint64_t(static_cast<std::uint8_t>(d[at + i])) << (8 * i);
    return static_cast<qint64>(v);
}

bool parseHeader(QByteArrayView payload, Header* header) {
    // QDataStream reads from a QByteArray, so the view is copied.
    const QByteArray copy = payload.toByteArray();
    QDataStream s(copy);
    s.setVersion(QDataStream::Qt_6_0);
    s >> header->base.path >> header->base.size >> header->base.mtimeMs >> header->base.hash >> header->title >>
        header->createdMs;
    // A payload too short for its fields leaves the stream in a failed state, so a cut header is
    // rejected.
    return s.status() == QDataStream::Ok;
}

qint64 lineOf(const QByteArray& text, qint64 pos) {
    return 1 + std::count(text.cbegin(), text.cbegin() + pos, '\n');
}

} // namespace

std::optional<Record> parseRecord(QByteArrayView data) {
    if (!data.startsWith(kMagic))
        return std::nullopt;
    Record record;
    bool haveHeader = false;
    qsizetype at = kMagic.size();
    while (at < data.size()) {
        const qsizetype left = data.size() - at;
        // Fewer bytes than a frame's fixed part, or a missing marker, ends the read, since nothing
        // after this point can be placed.
        if (left < kFrameOverhead || data[at] != kEntryMarker) {
            record.damaged = true;
            break;
        }
        const auto type = static_cast<EntryType>(static_cast<std::uint8_t>(data[at + 1]));
        const std::uint32_t length = getU32(data, at + 2);
        // Compared as unsigned 64-bit so a huge length field cannot overflow. left -
        // kFrameOverhead is not negative after the check above.
        if (length > std::uint64_t(left - kFrameOverhead)) {
            record.damaged = true;
            break;
        }
        const QByteArrayView payload = data.sliced(at + 6, length);
        // The CRC covers 5 + length bytes from at + 1: the type byte, the four length bytes and
        // the payload, as encodeEntry computes it. It is stored right after the payload.
        if (crc32(data.sliced(at + 1, 5 + length)) != getU32(data, at + 6 + length)) {
            record.damaged = true;
            break;
        }
        at += kFrameOverhead + length;

        // The first whole entry must be a header. Any other entry there means the data is not a
        // record at all, rather than a damaged one.
        if (!haveHeader) {
            if ((type != EntryType::Header && type != EntryType::HexHeader) || !parseHeader(payload, &record.header))
                return std::nullopt;
            record.header.hex = type == EntryType::HexHeader;
            haveHeader = true;
            // Until a mark is read, the last edit time is the record's creation time.
            record.lastEditMs = record.header.createdMs;
            continue;
        }
        Op op;
        op.type = type;
        bool ok = true;
        switch (type) {
        case EntryType::Snapshot:
            // A snapshot starts the text afresh; earlier edits are in it.
            record.hasSnapshot = true;
            record.snapshot = payload.toByteArray();
            // Edits before a snapshot are already in it, so they are dropped.
            record.ops.clear();
            continue;
        case EntryType::Insert:
            ok = payload.size() >= 8;
            if (ok) {
                op.position = getI64(payload, 0);
                op.bytes = payload.sliced(8).toByteArray();
            }
            break;
        case EntryType::Delete:
        case EntryType::Mark:
            ok = payload.size() == 16;
            if (ok) {
                op.position = getI64(payload, 0);
                op.length = getI64(payload, 8);
            }
            break;
        // Entries of the hex view's data; in a text record they are damage.
        case EntryType::Overwrite:
            // A hex-only entry in a text record counts as damage and ends the read.
            ok = record.header.hex && payload.size() >= 8;
            if (ok) {
                op.position = getI64(payload, 0);
                op.bytes = payload.sliced(8).toByteArray();
            }
            break;
        case EntryType::Zeros:
            ok = record.header.hex && payload.size() == 16;
            if (ok) {
                op.position = getI64(payload, 0);
                op.length = getI64(payload, 8);
            }
            break;
        case EntryType::Copy:
            ok = record.header.hex && payload.size() == 24;
            if (ok) {
                op.position = getI64(payload, 0);
                op.offset = getI64(payload, 8);
                op.length = getI64(payload, 16);
            }
            break;
        default:
            ok = false;
        }
        if (!ok) {
            record.damaged = true;
            break;
        }
        // A mark keeps its time in position, as encodeMark writes it.
        if (type == EntryType::Mark)
            record.lastEditMs = op.position;
        record.ops.push_back(std::move(op));
    }
    // Reached without a header only when the data ends, or is damaged, before one.
    if (!haveHeader)
        return std::nullopt;
    return record;
}

bool applyRecord(const Record& record, QByteArray& text, ChangedLines* changed) {
    if (record.hasSnapshot)
        text = record.snapshot;
    // Taken after the snapshot is applied, so Copy entries copy from the starting data while text
    // changes.
    const QByteArray start = text; // what Copy entries copy from
    // Starts as the starting text, so a failure before any good mark undoes every edit.
    QByteArray consistent = text;
    // The changed span in byte positions of the current text, turned into
    // lines once at the end (a line count per edit would be quadratic).
    struct Span {
        qint64 from = 0, to = 0, edits = 0;
        qsizetype ops = 0;
    } span, consistentSpan;
    // Widens [from, to) to cover each edit and shifts its end by the edits inside it. Example:
    // Insert of 5 at 10 gives [10, 15). A Delete of 2 at 12 moves to to 13. An Insert of 3 at 20
    // then widens it to [10, 23). A Delete of 5 at 12 on [10, 15) cuts to back to 12.
    auto touch = [&span](qint64 pos, qint64 inserted, qint64 removed) {
        if (span.edits == 0) {
            span.from = pos;
            span.to = pos + inserted;
        } else {
            if (span.to >= pos + removed)
                span.to += inserted - removed;
            else if (span.to > pos)
                span.to = pos;
            span.from = std::min(span.from, pos);
            span.to = std::max(span.to, pos + inserted);
        }
        ++span.edits;
    };
    bool ok = true;
    // A position where bytes may go in, and a run that may go in there.
    auto fitsAt = [&text](qint64 pos, qint64 length) {
        // Written as length <= kMaxAppliedSize - size rather than as a sum, so a huge length
        // cannot overflow.
        return pos >= 0 && pos <= text.size() && length >= 0 && length <= kMaxAppliedSize - text.size();
    };
    for (const Op& op : record.ops) {
        ++span.ops;
        // Overwrite replaces as many bytes as it brings, so it must end inside the text.
        if (op.type == EntryType::Overwrite) {
            if (op.position < 0 || op.position > text.size() || op.bytes.size() > text.size() - op.position) {
                ok = false;
                break;
            }
            text.replace(op.position, op.bytes.size(), op.bytes);
            touch(op.position, op.bytes.size(), op.bytes.size());
        } else if (op.type == EntryType::Copy) {
            if (!fitsAt(op.position, op.length) || op.offset < 0 || op.offset > start.size() ||
                op.length > start.size() - op.offset) {
                ok = false;
                break;
            }
            text.insert(op.position, QByteArrayView(start).sliced(op.offset, op.length));
            touch(op.position, op.length, 0);
        } else if (op.type == EntryType::Zeros) {
            if (!fitsAt(op.position, op.length)) {
                ok = false;
                break;
            }
            text.insert(op.position, QByteArray(op.length, '\0'));
            touch(op.position, op.length, 0);
        } else if (op.type == EntryType::Insert) {
            if (op.position < 0 || op.position > text.size()) {
                ok = false;
                break;
            }
            text.insert(op.position, op.bytes);
            touch(op.position, op.bytes.size(), 0);
        } else if (op.type == EntryType::Delete) {
            if (op.position < 0 || op.length < 0 || op.position > text.size() ||
                op.length > text.size() - op.position) {
                ok = false;
                break;
            }
            text.remove(op.position, op.length);
            touch(op.position, 0, op.length);
        } else if (op.type == EntryType::Mark) {
            // A disagreeing length means the ops before this mark did not match the text. Both
            // text and span go back to the previous good mark.
            if (op.length != text.size()) {
                --span.ops;
                ok = false;
                break;
            }
            // Each matching mark is a rollback point, and appliedOps then counts the ops through
            // this mark.
            consistent = text;
            consistentSpan = span;
        }
    }
    if (!ok) {
        text = consistent;
        span = consistentSpan;
    }
    if (changed) {
        changed->edits = span.edits;
        changed->appliedOps = span.ops;
        if (span.edits) {
            // Clamped so the iterators of the counts below stay inside the text.
            const qint64 to = std::min<qint64>(span.to, text.size());
            const qint64 from = std::min(span.from, to);
            changed->fromByte = from;
            changed->toByte = to;
            changed->first = lineOf(text, from);
            // last is first plus the newlines inside the span, so a span within one line gives
            // first == last.
            changed->last = changed->first + std::count(text.cbegin() + from, text.cbegin() + to, '\n');
        } else {
            changed->first = changed->last = 0;
        }
    }
    // Still false when every op applied but the record was damaged after them.
    return ok && !record.damaged;
}

} // namespace cm::journal
