#include "editing/core/hard_wrap.h"

namespace cm {

namespace {

bool isBreakChar(QChar c) {
    return c == QLatin1Char('\t') || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

// Appends one line (without its line break), wrapped.
void wrapLine(QStringView line, int limit, const QString& eol, QString& out) {
    qsizetype start = 0; // start of the current output line within line
    while (line.size() - start > limit) {
        qsizetype best = -1;  // last break chance at or before the limit
        qsizetype after = -1; // first chance past the limit
        QChar quote;
        for (qsizetype i = start; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                continue;
            }
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
                continue;
            }
            // A break after the line's last character would only add an empty line.
            if (!isBreakChar(c) || i + 1 >= line.size())
                continue;
            if (i - start + 1 <= limit) {
                best = i;
            } else {
                after = i;
                break;
            }
        }
        const qsizetype at = best >= 0 ? best : after;
        if (at < 0)
            break;
        out += line.mid(start, at + 1 - start);
        out += eol;
        start = at + 1;
    }
    out += line.mid(start);
}

} // namespace

QString hardWrap(const QString& text, int limit, const QString& eol, const std::atomic<bool>* cancel) {
    if (limit < 1)
        return text;
    QString out;
    out.reserve(text.size() + text.size() / qMax(1, limit) * eol.size() + 16);
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype done = 0;
    while (start <= n) {
        qsizetype end = start;
        while (end < n && text.at(end) != QLatin1Char('\n') && text.at(end) != QLatin1Char('\r'))
            ++end;
        wrapLine(QStringView(text).mid(start, end - start), limit, eol, out);
        if (end >= n)
            break;
        // Keep the existing break as it is (CR LF, LF or CR).
        qsizetype next = end + 1;
        if (text.at(end) == QLatin1Char('\r') && next < n && text.at(next) == QLatin1Char('\n'))
            ++next;
        out += QStringView(text).mid(end, next - end);
        start = next;
        if (cancel && ++done % 4096 == 0 && cancel->load(std::memory_order_relaxed))
            return text;
    }
    return out;
}

} // namespace cm
