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
    // The same over bytes that live in storage (kept as long as the lines).
    TextLines(QByteArray utf8, PageBuffer storage);

    int count() const { return m_count; }
    QByteArrayView line(int i) const {
        const qsizetype begin = m_start[size_t(i)], next = m_start[size_t(i) + 1];
        const char* p = m_text.constData();
        // The break before the next line's start: LF, CR, or CR LF (a line
        // holds neither, so a CR just before an LF is part of the break).
        qsizetype end = next;
        if (next <= m_text.size()) {
            --end;
            if (p[end] == '\n' && end > begin && p[end - 1] == '\r')
                --end;
        } else {
            end = m_text.size(); // the last line, with no break
        }
        return QByteArrayView(p + begin, end - begin);
    }

private:
    PageBuffer m_storage;
    QByteArray m_text;
    // Where each line starts, then one past the last line's break (the
    // text's size plus one when the last line has none).
    std::vector<qsizetype> m_start;
    int m_count = 0;
};

// Reads and decodes a file as the comparison does (any encoding to UTF-8).
ReadStatus LoadTextLines(const QString& path, TextLines* lines, QString* error = nullptr);

// Runs the difference engine on two texts, lines equal when equal after
// the normalisations. The common head and tail are set aside before any
// line is hashed; the records are those of hashing every line.
bool CompareTextLines(const TextLines& a, const TextLines& b, bool ignoreCase, bool ignoreBlanks, TDiff& diff);

} // namespace cm
