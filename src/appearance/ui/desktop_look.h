#pragma once
// The application's widget style and palette: the chosen display style over
// the desktop's own style, in the desktop's light or dark colours.
#include "appearance/core/color_scheme.h"
#include "appearance/core/display_style.h"

#include <QPalette>
#include <QString>

namespace cm {

// Asks the platform palette, $GTK_THEME and (when those say nothing) gsettings.
DesktopSchemeHints gatherSchemeHints(const QPalette& platformPalette);
QPalette darkPalette();

class DesktopLook {
public:
    // Remembers the application's style and palette as the desktop gave them.
    DesktopLook();
    ColorScheme scheme() const { return m_scheme; }
    void setScheme(ColorScheme scheme) { m_scheme = scheme; }
    // The desktop's palette, or a dark one when the desktop prefers dark and
    // its palette is light.
    QPalette palette() const;
    void apply(DisplayStyle style) const;

private:
    QString m_baseStyle;
    QPalette m_desktopPalette;
    ColorScheme m_scheme;
};

} // namespace cm
