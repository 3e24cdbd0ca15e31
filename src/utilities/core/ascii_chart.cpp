/*
 * Holds the display-free half of the ASCII chart. ChartGeometry maps between an 8-column, 16-row
 * grid of cells and pixels, and the free functions turn a code into its label, control-code name
 * or character, or turn collected characters into "#" literals. The load and save pair moves
 * AsciiChartSettings to and from one INI section. The collected text is escaped on save and
 * unescaped on load, so it always stays on a single line.
 */
#include "utilities/core/ascii_chart.h"

#include "platform/storage/ini_file.h"
#include "platform/text/charsets.h"

#include <algorithm>

namespace cm {

namespace {

// Both tables are indexed directly by code 0..31. They must keep exactly 32 entries in code order,
// because the lookup functions check only the range.
const char* const kAbbrev[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "TAB", "LF",
                                 "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                 "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
const char* const kNames[32] = {"Null",
                                "Start of Header",
                                "Start of Text",
                                "End of Text",
                                "End of Transmission",
                                "Enquiry",
                                "Acknowledgement",
                                "Bell",
                                "Backspace",
                                "Horizontal Tab",
                                "Linefeed",
                                "Vertical Tab",
                                "Form Feed",
                                "Carriage Return",
                                "Shift Out",
                                "Shift in",
                                "Delete",
                                "Device Control 1",
                                "Device Control 2",
                                "Device Control 3",
                                "Device Control 4",
                                "Negative Acknowledge",
                                "Synchronize",
                                "End Block",
                                "Cancel",
                                "End Message",
                                "Sub",
                                "Escape",
                                "Form Separator",
                                "Group Separator",
                                "Record Separator",
                                "Unit Separator"};

// One section name shared by load and save, so the keys they touch always match.
const QString kSection = QStringLiteral("ASCII Chart");

} // namespace

int ChartGeometry::cellWidth() const {
    // Eight columns share the whole client width; e.g. width 416 gives 52-pixel cells, and a width
    // below 8 still gives 1.
    return std::max(1, clientWidth / 8);
}

int ChartGeometry::cellHeight() const {
    // Sixteen rows share what is left after the strip and the status bar; e.g. height 358 with
    // strip 21 and status 0 gives 337 / 16 = 21.
    return std::max(1, (clientHeight - stripHeight - statusHeight) / 16);
}

QRect ChartGeometry::cellRect(int index) const {
    // Codes run down the columns, so index 17 is column 1, row 1. The rect is inclusive, hence the
    // -1 on the far corner; with w 52, h 21 and top 25, index 17 spans (52,46)-(103,66).
    const int w = cellWidth(), h = cellHeight(), col = index / 16, row = index % 16;
    return QRect(QPoint(w * col, h * row + top), QPoint(w * (col + 1) - 1, h * (row + 1) + top - 1));
}

int ChartGeometry::hitTest(int x, int y) const {
    // Points left of the chart or above the `top` offset belong to no cell.
    if (x < 0 || y < top)
        return -1;
    const int col = x / cellWidth(), row = (y - top) / cellHeight();
    // The inverse of cellRect's layout: row 3 of column 2 gives index 35. Leftover pixels past the
    // eighth column or sixteenth row give -1.
    return col < 8 && row < 16 ? row + 16 * col : -1;
}

QString chartCodeLabel(int code, bool hex) {
    // Hex is padded to two digits, so 10 shows as "0A"; decimal is left unpadded.
    return hex ? QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper() : QString::number(code);
}

QString controlCodeAbbreviation(int code) {
    return code >= 0 && code < 32 ? QLatin1String(kAbbrev[code]) : QString();
}

QString controlCodeName(int code) {
    return code >= 0 && code < 32 ? QLatin1String(kNames[code]) : QString();
}

QChar chartCharacter(int code) {
    // Codes 128..255 go through the ANSI code page map; lower codes are used directly as Unicode
    // code points.
    return code >= 128 && code < 256 ? ansiToUnicode(uchar(code)) : QChar(code);
}

QString chartLiterals(const QString& chars, bool hex) {
    QString out;
    for (QChar c : chars) {
        uchar byte = 0;
        // A character the ANSI map can encode is written as its byte value; any other falls back
        // to its Unicode value. For example, 'A' gives "#65" or "#$41".
        const uint code = unicodeToAnsi(c.unicode(), &byte) ? byte : c.unicode();
        // Each character yields its own literal with no separator. QString::number writes hex in
        // lower case, so 255 becomes "#$ff".
        out += hex ? QStringLiteral("#$") + QString::number(code, 16) : QLatin1Char('#') + QString::number(code);
    }
    return out;
}

int chartFontSizeFromText(const QString& text) {
    bool ok = false;
    int v = text.trimmed().toInt(&ok);
    // Text that is not a number, empty text included, counts as 8, so clearing the edit selects
    // size 8. " 12 " gives 12 and "25" gives -1.
    if (!ok)
        v = 8;
    return v >= 6 && v <= 20 ? v : -1;
}

QString escapeLineText(const QString& text) {
    QString out;
    for (QChar c : text) {
        // Only backslash, CR, LF and NUL are escaped. Doubling the backslash lets unescapeLineText
        // tell a literal "\n" in the text from an escaped line feed.
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case 0:
            out += QLatin1String("\\0");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString unescapeLineText(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != QLatin1Char('\\') || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        // Consumes the escape's second character. Any other escape yields just that character, so
        // "\\" becomes one backslash and "\x" becomes "x".
        const QChar n = text[++i];
        out += n == QLatin1Char('r')   ? QChar('\r')
               : n == QLatin1Char('n') ? QChar('\n')
               : n == QLatin1Char('0') ? QChar(0)
                                       : n;
    }
    return out;
}

void loadAsciiChartSettings(AsciiChartSettings& s, const IniFile& ini) {
    // Stored values are clamped into range; a stored 30 becomes 20.
    s.fontSize = std::clamp(ini.readInt(kSection, QStringLiteral("Font Size"), s.fontSize), 6, 20);
    s.fontName = ini.readString(kSection, QStringLiteral("Font Name"), s.fontName);
    // Any stored base other than exactly 128 falls back to 0.
    s.fontBase = ini.readInt(kSection, QStringLiteral("Font Base"), s.fontBase) == 128 ? 128 : 0;
    s.showFontPalette = ini.readBool(kSection, QStringLiteral("Show Font Palette"), s.showFontPalette);
    s.showHex = ini.readBool(kSection, QStringLiteral("Show Hex"), s.showHex);
    // The zoom size gets a wider range than the chart font, 6..200.
    s.zoomFontSize = std::clamp(ini.readInt(kSection, QStringLiteral("Zoom Font Size"), s.zoomFontSize), 6, 200);
    // The text is replaced only when the key exists; otherwise the text already in s is kept.
    if (ini.hasKey(kSection, QStringLiteral("Edit Display Text")))
        s.text = unescapeLineText(ini.readString(kSection, QStringLiteral("Edit Display Text")));
    s.showHint = ini.readBool(kSection, QStringLiteral("Show Hint"), s.showHint);
    s.autoClearText = ini.readBool(kSection, QStringLiteral("AutoClearText"), s.autoClearText);
    s.clickClose = ini.readBool(kSection, QStringLiteral("ClickClose"), s.clickClose);
}

// Writes every field as it is, without validation; load does the clamping.
void saveAsciiChartSettings(const AsciiChartSettings& s, IniFile& ini) {
    ini.writeInt(kSection, QStringLiteral("Font Size"), s.fontSize);
    ini.writeString(kSection, QStringLiteral("Font Name"), s.fontName);
    ini.writeInt(kSection, QStringLiteral("Font Base"), s.fontBase);
    ini.writeBool(kSection, QStringLiteral("Show Font Palette"), s.showFontPalette);
    ini.writeBool(kSection, QStringLiteral("Show Hex"), s.showHex);
    ini.writeInt(kSection, QStringLiteral("Zoom Font Size"), s.zoomFontSize);
    // Escaped so that line breaks in the collected text cannot split the stored line.
    ini.writeString(kSection, QStringLiteral("Edit Display Text"), escapeLineText(s.text));
    ini.writeBool(kSection, QStringLiteral("Show Hint"), s.showHint);
    ini.writeBool(kSection, QStringLiteral("AutoClearText"), s.autoClearText);
    ini.writeBool(kSection, QStringLiteral("ClickClose"), s.clickClose);
}

} // namespace cm
