#pragma once
// The ASCII chart without a display: cell geometry and hit test, labels,
// control-code names, the inserted literals and the stored settings.
#include <QRect>
#include <QString>

namespace cm {

class IniFile;

// 8 columns of 16 codes; cells start `top` pixels down (25 in the
// window's coordinates, below the strip; 0 in the chart widget's own).
struct ChartGeometry {
    int clientWidth = 0;
    int clientHeight = 0;
    int stripHeight = 21;
    int statusHeight = 0;
    int top = 25;

    // At least 1, so a tiny window never divides by zero.
    int cellWidth() const;
    int cellHeight() const;
    // The cell of the i-th shown code (0..127).
    QRect cellRect(int index) const;
    // The shown index under a point of the chart widget, or -1.
    int hitTest(int x, int y) const;
};

// The code's label: decimal, or two upper-case hex digits.
QString chartCodeLabel(int code, bool hex);
// "NUL".."US" for 0..31; empty otherwise.
QString controlCodeAbbreviation(int code);
// "Null".."Unit Separator" for 0..31; empty otherwise.
QString controlCodeName(int code);
// The character of a chart code (128..255 through the ANSI map).
QChar chartCharacter(int code);
// "#65#66", or with hex "#$41#$42"; codes from the ANSI map where it has one.
QString chartLiterals(const QString& chars, bool hex);

struct AsciiChartSettings {
    int fontSize = 8;
    QString fontName; // empty: the system font
    int fontBase = 0;
    bool showFontPalette = true;
    bool showHex = false;
    int zoomFontSize = 32;
    QString text;
    bool showHint = true;
    bool autoClearText = true;
    bool clickClose = true;
    bool operator==(const AsciiChartSettings&) const = default;
};

void loadAsciiChartSettings(AsciiChartSettings& settings, const IniFile& ini);
void saveAsciiChartSettings(const AsciiChartSettings& settings, IniFile& ini);
// The size edit's rule: an integer 6..20, else -1 (no number counts as 8).
int chartFontSizeFromText(const QString& text);
// Backslash escapes for CR, LF, NUL and the backslash, so the text stays one line.
QString escapeLineText(const QString& text);
QString unescapeLineText(const QString& text);

} // namespace cm
