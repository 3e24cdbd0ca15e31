#pragma once
// The lines of a UTF-8 text as spans of one buffer, for comparisons that
// need no string per line, and the comparison of two such texts.
#include "compare/core/diff_unit.h"
#include "platform/files/regular_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

namespace cm {

class TextLines {
public:
    TextLines() = default;
    // Splits like SplitLines: at CR LF, LF or CR; a final line break ends
    // the last line rather than starting an empty one.
    explicit TextLines(QByteArray utf8);

    int count() const { return int(m_begin.size()); }
    QByteArrayView line(int i) const {
        return QByteArrayView(m_text.constData() + m_begin[size_t(i)], m_end[size_t(i)] - m_begin[size_t(i)]);
    }

private:
    QByteArray m_text;
    std::vector<qsizetype> m_begin, m_end;
};

// Reads and decodes a file as the comparison does (any encoding to UTF-8).
ReadStatus LoadTextLines(const QString& path, TextLines* lines, QString* error = nullptr);

// Runs the difference engine on two texts, lines equal when equal after
// the normalisations. The common head and tail are set aside before any
// line is hashed; the records are those of hashing every line.
bool CompareTextLines(const TextLines& a, const TextLines& b, bool ignoreCase, bool ignoreBlanks,
                      TDiff& diff);

} // namespace cm
