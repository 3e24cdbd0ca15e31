#pragma once
// Finds a plain pattern in UTF-8 bytes: exact, or ignoring case; with the
// whole-word rule checked by the caller's byte access.
#include <QByteArray>
#include <QString>
#include <array>

namespace cm {

class TextMatcher {
public:
    TextMatcher(const QString& pattern, bool matchCase);

    bool isEmpty() const { return m_pattern.isEmpty(); }
    qint64 patternLength() const { return m_pattern.size(); }
    // A pattern with a line break can never match: matches stay on one line.
    bool canMatch() const { return !m_pattern.isEmpty() && !m_pattern.contains('\n') && !m_pattern.contains('\r'); }

    // First match starting at or after from, ending at or before end; -1 if none.
    qint64 findForward(const char* data, qint64 from, qint64 end) const;
    // Last match starting at or after begin, ending at or before end; -1 if none.
    qint64 findBackward(const char* data, qint64 begin, qint64 end) const;
    // Byte length of the match at pos (differs from the pattern's for some case folds).
    qint64 matchLength(const char* data, qint64 pos, qint64 end) const;

private:
    qint64 findUnicodeCaseless(const char* data, qint64 from, qint64 end, bool backwards) const;
    QByteArray m_pattern;     // UTF-8, folded when caseless ASCII
    QString m_unicodePattern; // for caseless non-ASCII patterns
    bool m_matchCase;
    bool m_asciiFold; // caseless and the pattern is ASCII
    std::array<unsigned char, 256> m_fold{};
    std::array<qint64, 256> m_shift{};
    std::array<qint64, 256> m_backShift{};
};

} // namespace cm
