#pragma once
// Line hashing for the file comparison: a CRC-32 of the line after the two
// optional normalisations (blanks removed, case folded), and the interning
// of normalised lines, so that lines count as equal only when their
// normalised text is equal (two different lines may share a CRC).
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace cm {

// The IEEE 802.3 / zlib CRC-32; 0 for a length of 0 or less.
uint32_t Crc32(const void* buffer, qsizetype length);

// A fast, well-mixed hash of a byte string for hash tables (not stored,
// not the CRC): eight bytes a step.
uint32_t TableHash(const void* data, size_t size);

// Only TAB and SPACE count as blanks.
QString NormaliseLine(QStringView line, bool ignoreCase, bool ignoreBlanks);

// CRC-32 of the UTF-8 form of the normalised line (no line terminator).
uint32_t LineHash(QStringView line, bool ignoreCase, bool ignoreBlanks);

// Gives every distinct normalised line a number; the numbers are what the
// difference engine compares.
class LineInterner {
public:
    LineInterner(bool ignoreCase, bool ignoreBlanks) : ignoreCase_(ignoreCase), ignoreBlanks_(ignoreBlanks) {}

    uint32_t intern(const QString& line);
    std::vector<uint32_t> internAll(const QStringList& lines);
    size_t distinctCount() const { return keys_.size(); }

private:
    struct Slot {
        uint32_t hash = 0;
        uint32_t idPlusOne = 0; // 0 = empty
    };
    void grow();
    uint32_t internKey(const QString& key, uint32_t hash);

    bool ignoreCase_;
    bool ignoreBlanks_;
    // Open addressing; a slot keeps the full hash, so the texts are
    // compared only when the hashes agree.
    std::vector<Slot> slots_;
    std::vector<QString> keys_;
};

} // namespace cm
