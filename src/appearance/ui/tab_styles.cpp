/*
 * Switches a tab bar between the desktop's native tabs and two palette-coloured style-sheet looks,
 * buttons and flat, which follow palette changes because they name palette roles.
 */
#include "appearance/ui/tab_styles.h"

#include <QTabBar>

namespace cm {

namespace {
// Sizes in device-independent pixels, so they scale with the screen.
const char* const kButtons = R"(
QTabBar::tab { background: palette(button); color: palette(button-text); border: 1px solid palette(mid);
               border-radius: 3px; padding: 3px 10px; margin: 2px 1px; }
QTabBar::tab:hover { background: palette(light); }
QTabBar::tab:selected { background: palette(midlight); border-color: palette(dark); }
)";
const char* const kFlat = R"(
QTabBar::tab { background: transparent; color: palette(window-text); border: 1px solid transparent;
               border-radius: 3px; padding: 3px 10px; margin: 2px 1px; }
QTabBar::tab:hover { border-color: palette(mid); }
QTabBar::tab:selected { background: palette(highlight); color: palette(highlighted-text); }
)";
} // namespace

void applyTabStyle(QTabBar* tabs, TabStyle style) {
    if (!tabs)
        return;
    tabs->setUsesScrollButtons(true);
    // Only the native Tabs look draws the base line under the tabs; the buttons and flat looks
    // switch to document mode instead.
    tabs->setDrawBase(style == TabStyle::Tabs);
    tabs->setDocumentMode(style != TabStyle::Tabs);
    switch (style) {
    case TabStyle::Tabs:
        // An empty sheet removes a sheet left by an earlier call, so the desktop style draws the
        // tabs again.
        tabs->setStyleSheet(QString());
        break;
    case TabStyle::Buttons:
        tabs->setStyleSheet(QString::fromLatin1(kButtons));
        break;
    case TabStyle::Flat:
        tabs->setStyleSheet(QString::fromLatin1(kFlat));
        break;
    }
}

} // namespace cm
