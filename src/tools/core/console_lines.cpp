#include "tools/core/console_lines.h"

#include "platform/text/charsets.h"
#include "platform/text/text_codec.h"

namespace cm {

namespace {

QString decodeLine(const QByteArray& bytes) {
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    QString s;
    s.reserve(bytes.size());
    for (char c : bytes)
        s += ansiToUnicode(static_cast<uchar>(c));
    return s;
}

} // namespace

void ConsoleLineAssembler::feed(const char* data, qsizetype size) {
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\n') {
            if (!m_afterCR)
                flush();
            m_newLine = true;
        } else if (c == '\r') {
            flush();
        } else {
            m_buffer += c;
            if (m_buffer.size() >= kMaxLine)
                breakLongLine();
        }
        m_afterCR = c == '\r';
    }
}

void ConsoleLineAssembler::finish() {
    flush();
}

void ConsoleLineAssembler::flush() {
    QByteArray text = m_buffer;
    m_buffer.clear();
    if (const qsizetype zero = text.indexOf('\0'); zero >= 0)
        text.truncate(zero);
    if (m_newLine) {
        m_lines << decodeLine(text);
    } else if (!text.isEmpty() || m_lines.isEmpty()) {
        // An empty flush in overwrite mode (a bare CR after CR) keeps the line.
        if (m_lines.isEmpty())
            m_lines << QString();
        m_lines.last() = decodeLine(text);
    }
    m_newLine = false;
}

// A full buffer becomes a line of its own; the bytes of a character cut in
// two wait for the next line.
void ConsoleLineAssembler::breakLongLine() {
    qsizetype cut = m_buffer.size();
    qsizetype lead = cut - 1;
    while (lead > 0 && lead > cut - 4 && (static_cast<uchar>(m_buffer[lead]) & 0xC0) == 0x80)
        --lead;
    const auto b = static_cast<uchar>(m_buffer[lead]);
    const int need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (need > cut - lead && lead > 0)
        cut = lead;
    const QByteArray rest = m_buffer.mid(cut);
    m_buffer.truncate(cut);
    flush();
    m_newLine = true;
    m_buffer = rest;
}

} // namespace cm
