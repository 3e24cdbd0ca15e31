/*
 * Decides whether the desktop prefers light or dark colours and builds the application's style and
 * palette from that. gatherSchemeHints collects evidence from the platform palette and $GTK_THEME,
 * and from gsettings only when both say nothing. DesktopLook turns those hints into a scheme once,
 * at construction, and remembers the desktop's style name and palette. apply then wraps a fresh
 * base style in SkinStyle for the chosen display style and sets the palette after it.
 */
#include "appearance/ui/desktop_look.h"

#include "appearance/ui/skin_style.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>

namespace cm {

namespace {
bool isDark(const QPalette& palette) {
    // Lightness runs from 0 to 255; anything below 128 counts as dark.
    return palette.color(QPalette::Window).lightness() < 128;
}

// Returns gsettings' trimmed output for the key, or an empty string on timeout, crash or non-zero
// exit.
QString gsettingsValue(const QString& program, const QString& key) {
    QProcess process;
    process.start(program, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"), key});
    // A missing schema or a slow bus must not hold up the start.
    if (!process.waitForFinished(1500) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // A process that outlived the wait is killed and briefly awaited.
        process.kill();
        process.waitForFinished(200);
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
} // namespace

DesktopSchemeHints gatherSchemeHints(const QPalette& platformPalette) {
    DesktopSchemeHints hints;
    // Qt's own default palette is light whatever the desktop says, so only dark speaks.
    if (isDark(platformPalette))
        hints.platform = ColorScheme::Dark;
    hints.gtkThemeEnv = qEnvironmentVariable("GTK_THEME");
    // One of these sources already answers, so gsettings is not run.
    if (hints.platform != ColorScheme::Unknown || !hints.gtkThemeEnv.isEmpty())
        return hints;
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty())
        return hints;
    hints.gnomeColorScheme = gsettingsValue(gsettings, QStringLiteral("color-scheme"));
    // gtk-theme is read only when color-scheme maps to no scheme.
    if (schemeFromGnomeColorScheme(hints.gnomeColorScheme) == ColorScheme::Unknown)
        hints.gnomeGtkTheme = gsettingsValue(gsettings, QStringLiteral("gtk-theme"));
    return hints;
}

QPalette darkPalette() {
    QPalette p;
    // Fixed colours of the dark palette; the disabled text roles get grey further down.
    const QColor window(0x35, 0x35, 0x35), base(0x26, 0x26, 0x26), text(0xE6, 0xE6, 0xE6), disabled(0x80, 0x80, 0x80),
        highlight(0x2A, 0x7F, 0xD4);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, QColor(0x45, 0x45, 0x45));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabled);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x3C, 0x3C, 0x3C));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(0xFF, 0x55, 0x55));
    p.setColor(QPalette::Light, QColor(0x5A, 0x5A, 0x5A));
    p.setColor(QPalette::Midlight, QColor(0x48, 0x48, 0x48));
    p.setColor(QPalette::Mid, QColor(0x2C, 0x2C, 0x2C));
    p.setColor(QPalette::Dark, QColor(0x1E, 0x1E, 0x1E));
    p.setColor(QPalette::Shadow, QColor(0x10, 0x10, 0x10));
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x5A, 0xA8, 0xF0));
    p.setColor(QPalette::LinkVisited, QColor(0xA0, 0x80, 0xE0));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x50, 0x50, 0x50));
    return p;
}

DesktopLook::DesktopLook()
    : m_baseStyle(QApplication::style()->name()),
      m_desktopPalette(QApplication::palette()),
      m_scheme(decideColorScheme(gatherSchemeHints(m_desktopPalette))) {}

QPalette DesktopLook::palette() const {
    // A desktop palette that is already dark is kept; the built dark palette replaces only a light
    // one.
    if (m_scheme == ColorScheme::Dark && !isDark(m_desktopPalette))
        return darkPalette();
    return m_desktopPalette;
}

void DesktopLook::apply(DisplayStyle style) const {
    // A fresh base style is created each time from the remembered name; if that name creates none,
    // Fusion is used.
    QStyle* base = QStyleFactory::create(m_baseStyle);
    if (!base)
        base = QStyleFactory::create(QStringLiteral("Fusion"));
    // Setting a style resets the palette to the style's own: set ours after it.
    QApplication::setStyle(new SkinStyle(base, style));
    QApplication::setPalette(palette());
}

} // namespace cm
