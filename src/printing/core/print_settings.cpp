/*
 * Converts margins between the stored millimetres and the dialog's units and text, and gives the
 * default header and footer. Formatting and parsing go through a locale that never writes group
 * separators and rejects them when reading. It also turns 0x00BBGGRR colours into HTML hex.
 */
#include "printing/core/print_settings.h"

#include <QLocale>

#include <cmath>

namespace cm {

double mmPerUnit(MarginUnit unit) {
    switch (unit) {
    case MarginUnit::Millimeters:
        return 1.0;
    case MarginUnit::Centimeters:
        return 10.0;
    case MarginUnit::Inches:
        return 25.4;
    case MarginUnit::Thousandths:
        // A thousandth of an inch is 0.0254 mm, so 25.4 mm shows as 1000.
        return 0.0254;
    }
    // Reached only for a value outside the enum.
    return 1.0;
}

QString marginUnitCaption(MarginUnit unit) {
    switch (unit) {
    case MarginUnit::Millimeters:
        return QStringLiteral("mm");
    case MarginUnit::Centimeters:
        return QStringLiteral("cm");
    case MarginUnit::Inches:
        return QStringLiteral("Inches");
    case MarginUnit::Thousandths:
        return QStringLiteral("Thousandths Of Inches");
    }
    return {};
}

static QLocale marginLocale(const QString& name) {
    QLocale locale = name.isEmpty() ? QLocale() : QLocale(name);
    // Without OmitGroupSeparator, 1234.5 could show as "1,234.5". RejectGroupSeparator makes
    // parsing of such text fail.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QString formatMargin(double mm, MarginUnit unit, const QString& localeName) {
    double v = mm / mmPerUnit(unit);
    // Unit conversions leave noise in the last bits (25.4 mm / 0.0254): show 9 significant digits.
    if (v != 0) {
        // Rounds to 9 significant digits. For v = 1000.0000000001, floor(log10) is 3 and scale is
        // 10^5, so v becomes 1000 and prints as "1000".
        const double scale = std::pow(10.0, 8 - int(std::floor(std::log10(std::fabs(v)))));
        v = std::round(v * scale) / scale;
    }
    return marginLocale(localeName).toString(v, 'f', QLocale::FloatingPointShortest);
}

bool parseMargin(const QString& text, MarginUnit unit, double* mm, const QString& localeName) {
    bool ok = false;
    // Uses the locale's decimal separator. On failure, or for inf or nan, *mm is left unchanged.
    const double v = marginLocale(localeName).toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return false;
    *mm = v * mmPerUnit(unit);
    return true;
}

QString defaultBandFont() {
    // QFont::toString() of 10 pt Arial, written out so the logic needs no QtGui.
    return QStringLiteral("Arial,10,-1,5,400,0,0,0,0,0,0,0,0,0,0,1");
}

PrintSettings::PrintSettings() {
    header.defaultFont = defaultBandFont();
    // The header gets a shaded box and the footer a single line.
    header.frameTypes = FrameBox | FrameShaded;
    footer.defaultFont = defaultBandFont();
    footer.frameTypes = FrameLine;
}

QString htmlColor(BgrColor color) {
    // Red is the low byte: 0x0000FF gives "#FF0000".
    const unsigned r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    return QStringLiteral("#%1%2%3")
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace cm
