#pragma once
// Line breaks of file text as the editor sees them: LF, CR LF or a lone CR.
#include <QtGlobal>

namespace cm {

class LineBreaks {
public:
    LineBreaks(const char* data, qint64 size);

    // Number of line breaks in [from, to); from must not split a CR LF.
    qint64 count(qint64 from, qint64 to) const;
    // Start of the line holding pos, not before from (a line start).
    qint64 lineStart(qint64 from, qint64 pos) const;
    // End of the line holding pos (its break, or the end of the text).
    qint64 lineEnd(qint64 pos) const;
    // Start of the next line after a line ending at end.
    qint64 nextLine(qint64 end) const;

private:
    const char* m_data;
    qint64 m_size;
    bool m_hasCR;
};

// Occurrences of one byte, at memchr speed.
qint64 countByte(const char* data, qint64 size, char byte);

} // namespace cm
