/*
 * Installs the appearance feature into the shell: it loads its settings, applies the desktop look
 * and tab style, registers the View, colour, Help and Exit Windows commands, and writes the
 * settings back on shutdown. The style and tab-style commands are checkable actions in exclusive
 * groups whose checked state is read from m_settings. The setters therefore only change the
 * settings, reapply the look and ask the host to refresh command states. m_host is null until
 * install, and the methods that need it return early without it.
 */
#include "appearance/ui/appearance_feature.h"

#include "appearance/ui/desktop_look.h"
#include "appearance/ui/logind_session.h"
#include "appearance/ui/symbolic_icons.h"
#include "appearance/ui/tab_styles.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/ini_file.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTabBar>

namespace cm {

AppearanceFeature::AppearanceFeature(SessionFactory session) : m_session(std::move(session)) {
    // With no factory given, each Exit Windows request makes a fresh LogindSession.
    if (!m_session)
        m_session = [] { return std::make_unique<LogindSession>(); };
}

// Defined here, where DesktopLook is a complete type, so the unique_ptr can delete it.
AppearanceFeature::~AppearanceFeature() = default;

void AppearanceFeature::install(FeatureHost& host) {
    m_host = &host;
    m_settings.load(host.settingsFile());
    // DesktopLook reads the application's style name and palette as they are now, so it must be
    // created before apply replaces them.
    m_look = std::make_unique<DesktopLook>();
    m_look->apply(m_settings.displayStyle);
    applyTabStyle();
    installDisplayCommands(host);
    installColorCommands(host);
    installHelpCommands(host);
    installExitWindows(host);
    // Once every feature has registered its commands.
    QMetaObject::invokeMethod(this, &AppearanceFeature::refreshIcons, Qt::QueuedConnection);
}

void AppearanceFeature::refreshIcons() {
    const QPalette palette = QApplication::palette();
    // Icons are tinted with the window text colour only when the window colour's lightness is
    // below 128, that is, a dark palette; on a light one nothing changes.
    if (m_host && palette.color(QPalette::Window).lightness() < 128)
        tintSymbolicIcons(m_host->commands(), palette.color(QPalette::WindowText));
}

void AppearanceFeature::shutdown() {
    // Layout state, like the window's own: written whatever "&Save Settings On Exit" says.
    if (m_host)
        m_settings.save(m_host->settingsFile());
}

void AppearanceFeature::installDisplayCommands(FeatureHost& host) {
    CommandRegistry& commands = host.commands();
    const struct {
        CommandId id;
        const char* caption;
        DisplayStyle style;
    } styles[] = {{kClassic, "&Classic", DisplayStyle::Classic},
                  {kOfficeXP, "&Office XP", DisplayStyle::OfficeXP},
                  {kWindowsXP, "&Windows XP", DisplayStyle::WindowsXP}};
    auto* styleGroup = new QActionGroup(this);
    for (const auto& s : styles) {
        const DisplayStyle style = s.style;
        QAction* a = commands.add({.id = s.id,
                                   .caption = tr(s.caption),
                                   .run = [this, style] { setDisplayStyle(style); },
                                   .checked = [this, style] { return m_settings.displayStyle == style; }});
        // The initial check comes from the stored setting, and the group keeps the three entries
        // exclusive.
        a->setChecked(m_settings.displayStyle == style);
        styleGroup->addAction(a);
    }
    const QString display = QStringLiteral("&View/&Display...");
    commands.menu(display, QStringLiteral("Display1"));
    commands.addToMenu(display, {kClassic, kOfficeXP, kWindowsXP});

    const struct {
        CommandId id;
        const char* caption;
        TabStyle style;
    } tabs[] = {{kTabsStyle, "&Tabs", TabStyle::Tabs},
                {kButtonsStyle, "&Buttons", TabStyle::Buttons},
                {kFlatStyle, "&Flat", TabStyle::Flat}};
    auto* tabGroup = new QActionGroup(this);
    for (const auto& t : tabs) {
        const TabStyle style = t.style;
        QAction* a = commands.add({.id = t.id,
                                   .caption = tr(t.caption),
                                   .run = [this, style] { setTabStyle(style); },
                                   .checked = [this, style] { return m_settings.tabStyle == style; }});
        a->setChecked(m_settings.tabStyle == style);
        tabGroup->addAction(a);
    }
    const QString openFiles = QStringLiteral("&View/&Open Files List...");
    commands.menu(openFiles, QStringLiteral("OpenFilesList1"));
    commands.addToMenu(openFiles, {kTabsStyle, kButtonsStyle, kFlatStyle});
}

void AppearanceFeature::setDisplayStyle(DisplayStyle style) {
    m_settings.displayStyle = style;
    if (m_look)
        m_look->apply(style);
    applyTabStyle(); // its style sheet takes the palette again
    if (m_host)
        m_host->updateCommandStates();
}

void AppearanceFeature::setTabStyle(TabStyle style) {
    // The display style is left alone; only the tab bar and the document-area background are
    // redone.
    m_settings.tabStyle = style;
    applyTabStyle();
    if (m_host)
        m_host->updateCommandStates();
}

void AppearanceFeature::applyTabStyle() {
    // Before install there is no window to style, and the choice stays only in m_settings.
    if (!m_host)
        return;
    // The tab bar and the document area are the shell's; they are found by kind and name.
    QMainWindow* window = m_host->window();
    if (!window)
        return;
    // findChild returns null when no QTabBar named WinMDI exists, and that null is passed on as
    // is.
    cm::applyTabStyle(window->findChild<QTabBar*>(QStringLiteral("WinMDI")), m_settings.tabStyle);
    // The document area keeps the background it was made with: give it the palette's.
    for (QMdiArea* area : window->findChildren<QMdiArea*>())
        area->setBackground(QApplication::palette().brush(QPalette::Dark));
}

} // namespace cm
