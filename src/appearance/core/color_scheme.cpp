/*
 * Turns desktop hints into a light or dark preference. Theme names are judged by a dark suffix and
 * the GNOME colour scheme by its exact value, both after unquoted strips spaces and quotes.
 * decideColorScheme takes the first hint that is not Unknown, in the order platform palette,
 * GTK_THEME, GNOME colour scheme, GNOME GTK theme.
 */
#include "appearance/core/color_scheme.h"

namespace cm {

namespace {
// Strips whitespace and one pair of matching quotes, so gsettings output "'prefer-dark'\n" becomes
// prefer-dark; mismatched quotes such as 'x" stay.
QString unquoted(QString value) {
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == QLatin1Char('\'') || value.front() == QLatin1Char('"')) &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value.trimmed();
}
} // namespace

ColorScheme schemeFromThemeName(const QString& themeName) {
    const QString name = unquoted(themeName).toLower();
    // Only an empty name is Unknown; any other name decides, so a GTK_THEME of "Adwaita" gives
    // Light before the GNOME colour scheme is read.
    if (name.isEmpty())
        return ColorScheme::Unknown;
    // GTK_THEME's variant follows a colon; theme names carry it as a suffix.
    if (name.endsWith(QLatin1String(":dark")) || name.endsWith(QLatin1String("-dark")) ||
        name.endsWith(QLatin1String("_dark")))
        return ColorScheme::Dark;
    return ColorScheme::Light;
}

ColorScheme schemeFromGnomeColorScheme(const QString& value) {
    const QString v = unquoted(value);
    if (v == QLatin1String("prefer-dark"))
        return ColorScheme::Dark;
    if (v == QLatin1String("prefer-light"))
        return ColorScheme::Light;
    // 'default', or any other text, is Unknown and passes to the next hint.
    return ColorScheme::Unknown;
}

ColorScheme decideColorScheme(const DesktopSchemeHints& hints) {
    for (ColorScheme s : {hints.platform, schemeFromThemeName(hints.gtkThemeEnv),
                          schemeFromGnomeColorScheme(hints.gnomeColorScheme), schemeFromThemeName(hints.gnomeGtkTheme)})
        if (s != ColorScheme::Unknown)
            return s;
    // Reached only when all four hints are Unknown.
    return ColorScheme::Light;
}

} // namespace cm
