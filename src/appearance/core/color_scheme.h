#pragma once
// Whether the desktop prefers light or dark windows. The platform theme's
// own palette speaks first; GTK_THEME and the GNOME setting are asked when
// the platform says nothing.
#include <QString>

namespace cm {

enum class ColorScheme { Unknown, Light, Dark };

// "Adwaita:dark", "Adwaita-dark", "Yaru-dark" are dark; any other name is light.
ColorScheme schemeFromThemeName(const QString& themeName);
// The output of `gsettings get org.gnome.desktop.interface color-scheme`:
// 'prefer-dark' or 'prefer-light'; 'default' says nothing.
ColorScheme schemeFromGnomeColorScheme(const QString& value);

struct DesktopSchemeHints {
    ColorScheme platform = ColorScheme::Unknown; // the platform theme's palette
    QString gtkThemeEnv;                         // $GTK_THEME
    QString gnomeColorScheme;                    // gsettings ... color-scheme
    QString gnomeGtkTheme;                       // gsettings ... gtk-theme
};
// Light when nothing speaks.
ColorScheme decideColorScheme(const DesktopSchemeHints& hints);

} // namespace cm
