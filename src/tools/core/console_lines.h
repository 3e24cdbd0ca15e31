#pragma once
// Turns a console program's output bytes into lines as a terminal shows
// them: CR ends a line and lets the next text overwrite it, LF (after CR or
// alone, as Linux programs write) starts a new one, a line longer than 256
// bytes breaks at a character boundary, a zero byte cuts the rest of its
// line. Lines are UTF-8 when valid, else ANSI.
#include <QByteArray>
#include <QStringList>

namespace cm {

class ConsoleLineAssembler {
public:
    static constexpr int kMaxLine = 256;

    void feed(const char* data, qsizetype size);
    void feed(const QByteArray& bytes) { feed(bytes.constData(), bytes.size()); }
    // The end of the output: flushes what is left (an empty new line after a
    // final line break).
    void finish();

    const QStringList& lines() const { return m_lines; }

private:
    void flush();
    void breakLongLine();

    QStringList m_lines;
    QByteArray m_buffer;
    bool m_newLine = true;
    bool m_afterCR = false;
};

} // namespace cm
