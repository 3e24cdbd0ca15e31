/*
 * Builds the text of the hex view and of printed dumps: offset cells in the C, general, Delphi,
 * decimal and octal styles, single hex digits with an optional nibble swap, whole dump lines from
 * a HexDumpFormat and a byte callback, and page layout arithmetic. offsetChars gives a width from
 * the last row offset, and offsetText pads to that same width, so both must use the same style.
 * formatDumpLine fills cells past the last existing byte with spaces, so a short final row keeps
 * its columns aligned.
 */
#include "hex/core/hex_format.h"

#include <cmath>

namespace cm {

QString octalText(qint64 n) {
    // The leading zero marks octal: 8 gives "010".
    return QLatin1Char('0') + QString::number(n, 8);
}

int offsetChars(TOffsetDisplayStyle style, qint64 last) {
    switch (style) {
    case odHexC:
    case odHexGeneral:
    case odHexDelphi:
        // Example: last 0x1F0 gives "1f0", so the width is 6; offsetText then pads the hex digits
        // to 6 - 3 = 3.
        return int(QString::number(last, 16).size()) + 3;
    case odDec:
        return int(QString::number(last).size()) + 1;
    case odOctal:
        // octalText already includes its leading zero: last 8 ("010") gives 6.
        return int(octalText(last).size()) + 3;
    case odNone:
        return 0;
    }
    return 0;
}

QString offsetText(TOffsetDisplayStyle style, qint64 n, int chars, QChar separator) {
    // d is the digit count that offsetChars reserved for the hex and octal styles; chars below 3
    // means no padding.
    const int d = qMax(0, chars - 3);
    const QString hex = QString::number(n, 16).toUpper().rightJustified(d, QLatin1Char('0'));
    QString text;
    switch (style) {
    case odHexC:
        text = QStringLiteral("0x") + hex;
        break;
    case odHexGeneral:
        text = QLatin1Char('0') + hex + QLatin1Char('h');
        break;
    case odHexDelphi:
        text = QLatin1Char('$') + hex + QLatin1Char('d');
        break;
    case odDec:
        // Padded with spaces to chars - 1, matching the +1 in offsetChars. rightJustified never
        // truncates, so a larger number widens the cell.
        text = QString::number(n).rightJustified(qMax(0, chars - 1), QLatin1Char(' '));
        break;
    case odOctal:
        text = QStringLiteral("o ") + octalText(n).rightJustified(d, QLatin1Char('0'));
        break;
    case odNone:
        // odNone gives a single space and ignores the separator.
        return QStringLiteral(" ");
    }
    if (!separator.isNull())
        text += separator;
    return text;
}

QString emptyOffsetText(TOffsetDisplayStyle style, QChar separator) {
    QString text;
    switch (style) {
    case odHexC:
        text = QStringLiteral("0x0");
        break;
    case odHexGeneral:
        text = QStringLiteral("00h");
        break;
    case odHexDelphi:
        text = QStringLiteral("$0d");
        break;
    case odDec:
        text = QStringLiteral("0");
        break;
    case odOctal:
        text = QStringLiteral("o 0");
        break;
    case odNone:
        // Three spaces here, but one space in offsetText for the same style.
        return QStringLiteral("   ");
    }
    if (!separator.isNull())
        text += separator;
    return text;
}

QChar digitChar(uchar b, int column, bool swapNibbles) {
    static const char digits[] = "0123456789ABCDEF";
    // Column 0 shows the high nibble unless the nibbles are swapped. Example: b 0xA5 gives "A","5"
    // normally and "5","A" when swapped.
    const bool high = column == (swapNibbles ? 1 : 0);
    return QLatin1Char(digits[high ? b >> 4 : b & 0x0F]);
}

int digitGroupParity(int byteInRow, int bytesPerColumn) {
    // qMax avoids division by zero. Example: with bytesPerColumn 2, bytes 0-1 give 0, bytes 2-3
    // give 1, and bytes 4-5 give 0.
    return (byteInRow / qMax(1, bytesPerColumn)) % 2;
}

QString formatDumpLine(const HexDumpFormat& f, qint64 start, qint64 last, const std::function<uchar(qint64)>& byteAt) {
    QString line;
    if (f.offsetDisplay != odNone) {
        // The offset is built with no separator (QChar()), so offsetSeparator is appended exactly
        // once below.
        line += offsetText(f.offsetDisplay, start, f.offsetChars, QChar());
        if (!f.offsetSeparator.isNull())
            line += f.offsetSeparator;
    }
    const int bpc = qMax(1, f.bytesPerColumn);
    if (f.memFieldDisplay != odNone) {
        for (int i = 0; i < f.bytesPerLine; ++i) {
            const qint64 p = start + i;
            const bool exists = p <= last;
            // byteAt is never called for missing bytes; they become blanks as wide as a real cell.
            const uchar b = exists ? byteAt(p) : 0;
            switch (f.memFieldDisplay) {
            case odDec:
                line += exists ? QString::number(b).rightJustified(3, QLatin1Char(' ')) : QStringLiteral("   ");
                break;
            case odOctal:
                line += exists ? octalText(b).rightJustified(4, QLatin1Char('0')) : QStringLiteral("    ");
                break;
            // Every hex style lands here. odNone never reaches this switch because of the check
            // above.
            default:
                if (exists) {
                    line += digitChar(b, 0, f.swapNibbles);
                    line += digitChar(b, 1, f.swapNibbles);
                } else {
                    line += QStringLiteral("  ");
                }
                break;
            }
            // A space follows every bpc cells, missing ones included, so the groups line up.
            // Example: 16 bytes with bpc 2 give eight groups, each followed by a space.
            if ((i + 1) % bpc == 0)
                line += QLatin1Char(' ');
        }
    }
    if (!f.memFieldSeparator.isNull())
        line += f.memFieldSeparator;
    if (f.displayCharField) {
        for (int i = 0; i < f.bytesPerLine; ++i) {
            const qint64 p = start + i;
            line += p <= last ? displayChar(f.translation, byteAt(p), f.maskWhiteSpaces, f.maskChar) : QLatin1Char(' ');
        }
    }
    if (!f.charFieldSeparator.isNull())
        line += f.charFieldSeparator;
    return line;
}

int dumpLineHeight(int textHeight) {
    // Example: textHeight 3 gives lround(3.6) = 4; textHeight 2 gives 2, which equals the input
    // and so becomes 3.
    const int h = int(std::lround(1.2 * textHeight));
    return h == textHeight ? h + 1 : h;
}

int dumpLinesPerPage(int top, int bottom, int lineHeight, bool header, bool footer) {
    if (lineHeight <= 0)
        return 0;
    // A header takes one line at the top and a footer one at the bottom.
    int y = top + (header ? lineHeight : 0);
    const int limit = bottom - (footer ? lineHeight : 0);
    int lines = 0;
    // Example: top 0, bottom 100, lineHeight 12, header and footer: y starts at 12, limit is 88,
    // lines start at 12, 24, ..., 72, so 6 lines fit.
    while (y + lineHeight <= limit) {
        ++lines;
        y += lineHeight;
    }
    return lines;
}

} // namespace cm
