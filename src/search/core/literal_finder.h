#pragma once
// Finds a byte string in a buffer: exact, or with ASCII letters compared
// without regard to case. Candidates are filtered 16 or 32 positions at a
// time on the needle's two rarest bytes (by a fixed table of how common
// each byte is in text), then compared in full.
#include <QByteArray>

namespace cm {

class LiteralFinder {
public:
    LiteralFinder() = default;
    LiteralFinder(const QByteArray& needle, bool asciiCaseless);

    bool isEmpty() const { return m_needle.isEmpty(); }
    qint64 size() const { return m_needle.size(); }
    // First occurrence starting at or after from and ending by size; -1 if none.
    qint64 find(const char* data, qint64 from, qint64 size) const;

private:
    bool equalAt(const unsigned char* p) const;
    qint64 findSse2(const unsigned char* text, qint64 from, qint64 size) const;
    qint64 findAvx2(const unsigned char* text, qint64 from, qint64 size) const;

    QByteArray m_needle; // folded to lower case when caseless
    bool m_caseless = false;
    qint64 m_rare1 = 0, m_rare2 = 0; // offsets of the two filter bytes
    unsigned char m_byte1 = 0, m_byte2 = 0, m_mask1 = 0, m_mask2 = 0;
};

} // namespace cm
