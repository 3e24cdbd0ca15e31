/*
 * Turns lines of text with per-line tokens into HTML or RTF. spans splits each line into styled
 * tokens and unstyled gaps, and both exporters walk those spans, writing plain text for spans with
 * no attribute or a default-looking one and wrapped text for the rest. HTML gets one CSS class per
 * attribute used, while RTF gets a colour table built as colours are met. textLines and
 * withDefaultExtension are the helpers for splitting input text and naming the output file.
 */
#include "printing/core/exporters.h"

#include "platform/text/charsets.h"

#include <QFileInfo>

#include <map>

namespace cm {

namespace {

// A run of one line, measured in characters; attribute indexes the source's attribute table.
struct Span {
    int start;
    int length;
    int attribute; // -1: default look
};

// The line cut into tokens and the gaps between them.
std::vector<Span> spans(const QString& line, const std::vector<Token>* tokens) {
    // Tokens are taken in order and clamped so they never overlap or leave the line. Example: a
    // line of length 10 with tokens (2,3,a) and (4,4,b) gives gap 0..2, a 2..5, b 5..8 (cut to
    // start where a ended) and gap 8..10.
    std::vector<Span> out;
    int pos = 0;
    const int n = int(line.size());
    if (tokens) {
        for (const Token& t : *tokens) {
            const int s = std::clamp(t.start, pos, n), e = std::clamp(t.start + t.length, s, n);
            if (s > pos)
                out.push_back({pos, s - pos, -1});
            if (e > s)
                out.push_back({s, e - s, t.attribute});
            pos = e;
        }
    }
    if (pos < n)
        out.push_back({pos, n - pos, -1});
    return out;
}

// Lines beyond the token list get no tokens and export as plain text.
const std::vector<Token>* lineTokens(const ExportSource& src, qsizetype i) {
    return size_t(i) < src.tokens.size() ? &src.tokens[size_t(i)] : nullptr;
}

// -1 or an index past the attribute table yields null, which plainLook treats as plain.
const TextAttribute* attributeOf(const ExportSource& src, int index) {
    return index >= 0 && size_t(index) < src.attributes.size() ? &src.attributes[size_t(index)] : nullptr;
}

bool plainLook(const TextAttribute* a) {
    return !a || (a->foreground == kColorNone && a->background == kColorNone && a->style == 0);
}

} // namespace

// Escapes the four characters with meaning in HTML text and attribute values; apostrophes are left
// as they are.
QString htmlEscape(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray exportHtml(const ExportSource& src, const ExportOptions& o) {
    // One CSS class per attribute that appears.
    std::map<int, QString> classes;
    QString body;
    for (qsizetype i = 0; i < src.lines.size(); ++i) {
        const QString& line = src.lines[i];
        for (const Span& s : spans(line, lineTokens(src, i))) {
            const QString text = htmlEscape(QStringView(line).mid(s.start, s.length));
            const TextAttribute* a = attributeOf(src, s.attribute);
            if (plainLook(a)) {
                body += text;
                continue;
            }
            // The class name comes from the attribute index, e.g. attribute 3 gives a3; the map
            // keeps the classes sorted by index for the CSS written below.
            QString& cls = classes[s.attribute];
            if (cls.isEmpty())
                cls = QStringLiteral("a%1").arg(s.attribute);
            body += QStringLiteral("<span class=\"%1\">%2</span>").arg(cls, text);
        }
        body += QLatin1Char('\n');
    }
    QString css = QStringLiteral("pre { font-family: \"%1\", monospace; font-size: %2pt; color: %3; }\n")
                      .arg(o.fontName, QString::number(o.fontPointSize), htmlColor(o.foreground));
    // The body rule is prepended so it comes before the pre rule.
    if (o.useBackground)
        css = QStringLiteral("body { background-color: %1; }\n").arg(htmlColor(o.background)) + css;
    for (const auto& [index, cls] : classes) {
        const TextAttribute& a = src.attributes[size_t(index)];
        QString rule;
        if (a.foreground != kColorNone)
            rule += QStringLiteral(" color: %1;").arg(htmlColor(a.foreground));
        if (a.background != kColorNone)
            rule += QStringLiteral(" background-color: %1;").arg(htmlColor(a.background));
        if (a.style & StyleBold)
            rule += QLatin1String(" font-weight: bold;");
        if (a.style & StyleItalic)
            rule += QLatin1String(" font-style: italic;");
        // Underline and strike-out share one text-decoration, e.g. both give " text-decoration:
        // underline line-through;".
        if (a.style & (StyleUnderline | StyleStrikeOut))
            rule += QStringLiteral(" text-decoration:%1%2;")
                        .arg(a.style & StyleUnderline ? QLatin1String(" underline") : QLatin1String(),
                             a.style & StyleStrikeOut ? QLatin1String(" line-through") : QLatin1String());
        css += QStringLiteral(".%1 {%2 }\n").arg(cls, rule);
    }
    const QString html = QStringLiteral(
                             "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                             "<title>%1</title>\n<style>\n%2</style>\n</head>\n<body>\n<pre>")
                             .arg(htmlEscape(o.title), css) +
                         body + QStringLiteral("</pre>\n</body>\n</html>\n");
    return html.toUtf8();
}

QByteArray rtfEscape(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u < 0x20) {
            out += QByteArray("\\'") + QByteArray::number(u, 16).rightJustified(2, '0');
        } else {
            uchar byte = 0;
            if (unicodeToAnsi(u, &byte) && byte >= 0x80)
                out += QByteArray("\\'") + QByteArray::number(byte, 16).rightJustified(2, '0');
            else // \uN takes a signed 16-bit number; '?' is the fallback for old readers
                out += "\\u" + QByteArray::number(int(qint16(u))) + '?';
        }
    }
    return out;
}

QByteArray exportRtf(const ExportSource& src, const ExportOptions& o) {
    // Colour table: 1 the default foreground, 2 the background, then attribute colours.
    std::vector<BgrColor> colors{o.foreground, o.background};
    // Returns the colour's 1-based position in the table, appending it when new; attribute colours
    // equal to the default foreground or background reuse entries 1 or 2.
    auto colorIndex = [&](BgrColor c) {
        for (size_t k = 0; k < colors.size(); ++k)
            if (colors[k] == c)
                return int(k) + 1;
        colors.push_back(c);
        return int(colors.size());
    };
    QByteArray body;
    for (qsizetype i = 0; i < src.lines.size(); ++i) {
        const QString& line = src.lines[i];
        for (const Span& s : spans(line, lineTokens(src, i))) {
            const QByteArray text = rtfEscape(QStringView(line).mid(s.start, s.length));
            const TextAttribute* a = attributeOf(src, s.attribute);
            if (plainLook(a)) {
                body += text;
                continue;
            }
            QByteArray fmt = "{";
            if (a->foreground != kColorNone)
                fmt += "\\cf" + QByteArray::number(colorIndex(a->foreground));
            if (a->background != kColorNone)
                fmt += "\\highlight" + QByteArray::number(colorIndex(a->background));
            if (a->style & StyleBold)
                fmt += "\\b";
            if (a->style & StyleItalic)
                fmt += "\\i";
            if (a->style & StyleUnderline)
                fmt += "\\ul";
            if (a->style & StyleStrikeOut)
                fmt += "\\strike";
            // Each styled span is its own group, so its formatting ends at the closing brace.
            body += fmt + ' ' + text + '}';
        }
        body += "\\par\n";
    }
    // The leading ; is the empty entry 0, which is why positions start at 1; each BGR value gives
    // red from the low byte, e.g. 0x00FF8000 gives red 0, green 128, blue 255.
    QByteArray table = "{\\colortbl ;";
    for (BgrColor c : colors)
        table += "\\red" + QByteArray::number(c & 0xFF) + "\\green" + QByteArray::number((c >> 8) & 0xFF) + "\\blue" +
                 QByteArray::number((c >> 16) & 0xFF) + ';';
    table += "}\n";
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fmodern\\fcharset0 " +
                     rtfEscape(o.fontName) + ";}}\n" + table + "{\\info{\\title " + rtfEscape(o.title) + "}}\n";
    // RTF font size is in half points, so 10 points gives \fs20; \cf1 makes table entry 1 the
    // default text colour.
    rtf += "\\f0\\fs" + QByteArray::number(o.fontPointSize * 2) + "\\cf1\n" + body + "}\n";
    return rtf;
}

// Splits on LF, CR or CR LF, each counted as one break; a trailing break adds no empty last line,
// but empty text gives one empty line. Example: "a\r\nb\n" gives "a" and "b".
QStringList textLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size() || lines.isEmpty())
        lines << text.mid(start);
    return lines;
}

QString withDefaultExtension(const QString& path, const QString& extension) {
    // The extension is added only when the file name has no suffix and does not end in a dot, e.g.
    // "notes" with ".html" gives "notes.html", while "notes.txt" and "notes." stay as they are.
    return QFileInfo(path).suffix().isEmpty() && !QFileInfo(path).fileName().endsWith(QLatin1Char('.'))
               ? path + extension
               : path;
}

} // namespace cm
