/*
 * Builds the main window's top toolbar rows and the show/hide commands for every bar, the status
 * bar and two tool windows. It runs after the other features have registered their commands, so
 * the bars show only commands that exist. install calls makeBars, registers the whole-dock and
 * status bar commands, and installs an event filter on the window. At the first Show of the
 * window, restore applies the stored check marks on top of the placement the restored window state
 * gives. Each Toggle pairs a storage key with a guarded widget pointer: restore reads it and
 * shutdown writes it to "Settings" as "<key>_Checked". Visibility changes call followVisibility so
 * the check marks stay in step.
 */
#include "app/ui/toolbars.h"

#include "app/ui/document_area.h"
#include "app/ui/menu_toolbar.h"
#include "app/ui/shell_commands.h"
#include "app/ui/side_panel.h"
#include "appearance/ui/appearance_feature.h"
#include "compare/ui/compare_commands.h"
#include "editing/ui/editing_commands.h"
#include "hex/ui/hex_feature.h"
#include "platform/shell/feature_host.h"
#include "platform/shell/toolbar_button.h"
#include "platform/storage/ini_file.h"
#include "preferences/ui/preferences_commands.h"
#include "printing/ui/printing_commands.h"
#include "search/ui/search_commands.h"
#include "tools/ui/tools_commands.h"

#include <QAction>
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace cm {

namespace {
const QString kSettings = QStringLiteral("Settings");
// Unlike the bar toggles, the whole-dock command has no stored key; the status bar's state is
// stored under "StatusBar1_Checked" by restore and shutdown.
constexpr CommandId kAllToolbars{"ToolBar1"};
constexpr CommandId kStatusBar{"StatusBar1"};
constexpr CommandId kShowSplitterButton{"ShowSplitterButton"};

// One show/hide command: its id, whose text also becomes the stored key in m_toggles, its
// untranslated caption (passed through tr at registration) and its key, which may be empty.
struct ToggleCommand {
    CommandId id;
    const char* caption;
    QKeySequence shortcut;
};

// A button bar: its object name, which the bar's widgets are looked up by, the toggle that shows
// or hides it, and its command ids in order, where an id whose name is null marks a place for a
// separator.
struct Bar {
    const char* objectName;
    const char* title;
    ToggleCommand toggle;
    std::initializer_list<CommandId> commands;
};

// Created in makeBars before any toggle is added to it; every bar toggle and the Open Files toggle
// go here.
const QString kToolbarsMenu = QStringLiteral("&View/&Toolbars");

// A bar of registered commands, then the widgets features supplied for it.
QToolBar* makeBar(QMainWindow* window, FeatureHost& host, const Bar& bar) {
    auto* toolbar = new QToolBar(QObject::tr(bar.title), window);
    toolbar->setObjectName(QString::fromLatin1(bar.objectName));
    bool separatorDue = false;
    for (CommandId id : bar.commands) {
        if (!id.name) {
            // A separator is only armed here and drawn before the next command that exists, so one
            // at the start or end, or two in a row, never appears. Example: {A, separator, B,
            // separator} with B unregistered gives a bar holding just A.
            separatorDue = !toolbar->actions().isEmpty();
            continue;
        }
        // Commands that no installed feature registered are skipped without a gap.
        if (!host.commands().contains(id))
            continue;
        if (separatorDue)
            toolbar->addSeparator();
        separatorDue = false;
        addCommandButton(toolbar, host.commands().action(id));
    }
    // Features keep their widget hidden until a bar takes it; the bar's action
    // would take that hidden state over.
    for (QWidget* widget : host.toolbarWidgets(toolbar->objectName()))
        toolbar->addWidget(widget)->setVisible(true);
    // The bar is parented to the window but not yet placed; the caller adds it to a dock area.
    return toolbar;
}
} // namespace

void Toolbars::install(FeatureHost& host) {
    // Kept for the event filter, restore, shutdown and followVisibility, which all run after
    // install returns.
    m_host = &host;
    m_window = host.window();
    makeBars(host);
    CommandRegistry& registry = host.commands();

    // The whole top dock and the status bar, from the Advanced menu (no check-back).
    QMainWindow* window = m_window;
    // Recomputed at every call, so it always sees the current bars; floating bars and bars moved
    // out of the top area are left alone by the Tool Bar command.
    auto topBars = [window] {
        QList<QToolBar*> bars;
        for (QToolBar* bar : window->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
            if (window->toolBarArea(bar) == Qt::TopToolBarArea && !bar->isFloating())
                bars << bar;
        return bars;
    };
    // The Tool Bar command's check mark, and its switch: with any top bar shown it hides them all,
    // otherwise it shows them all. Example: only the menu row visible gives anyShown true, so one
    // press hides that row too.
    auto anyShown = [topBars] {
        for (QToolBar* bar : topBars())
            if (!bar->isHidden())
                return true;
        return false;
    };
    registry.add({.id = kAllToolbars,
                  .caption = tr("&Tool Bar"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1),
                  .run =
                      [topBars, anyShown] {
                          const bool show = !anyShown();
                          for (QToolBar* bar : topBars())
                              bar->setVisible(show);
                      },
                  .checked = anyShown});
    // setVisible(isHidden()) flips the status bar, whatever its state was.
    registry.add({.id = kStatusBar,
                  .caption = tr("&Status Bar"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2),
                  .run = [window] { window->statusBar()->setVisible(window->statusBar()->isHidden()); },
                  .checked = [window] { return !window->statusBar()->isHidden(); }});
    registry.addToMenu(QStringLiteral("&Advanced"), {kAllToolbars, kStatusBar});
    // This only flips a flag; restore reads it from the settings and shutdown writes it back.
    registry.add({.id = kShowSplitterButton,
                  .caption = tr("&Show Splitter Button"),
                  .run = [this] { m_splitterButton = !m_splitterButton; },
                  .checked = [this] { return m_splitterButton; }});
    registry.addToMenu(QStringLiteral("&View"), {kShowSplitterButton});

    // Wide enough for the side panel's four tabs until a stored layout says otherwise.
    if (auto* panel = window->findChild<SidePanel*>())
        window->resizeDocks({panel}, {330}, Qt::Horizontal);

    // The preferences show or hide the page tabs and go back to the first page.
    connect(&host, &FeatureHost::preferencesApplied, this, [this] {
        // Looked up again at each call, so a window without a side panel just skips this.
        if (auto* panel = m_window->findChild<SidePanel*>())
            panel->readSettings(m_host->settingsFile());
    });

    // The stored check marks apply once the window state is back, at the first show.
    m_window->installEventFilter(this);
}

void Toolbars::makeBars(FeatureHost& host) {
    QMainWindow* window = m_window;
    // Array order is bar order: File, Edit and Find fill row 2, and Indent starts row 3 with
    // Window, Advanced and Help after it.
    const Bar bars[] = {
        {"FileToolbar",
         "File",
         {CommandId{"ButtonToolbar1"}, "&File Toolbar", QKeySequence(Qt::SHIFT | Qt::Key_F2)},
         {kFileNew, kFileOpen, kFileSave, kSaveAll, kMenuSeparator, kClose, kCloseAllFiles, kMenuSeparator, kFilePrint,
          kPrintPreview, kMenuSeparator, kSendEMail}},
        {"EditToolbar",
         "Edit",
         {CommandId{"Edit_Toolbar"}, "&Edit Toolbar", QKeySequence(Qt::SHIFT | Qt::Key_F7)},
         {kEditUndo, kEditRedo, kMenuSeparator, kEditCut, kEditCopy, kEditPaste}},
        {"FindToolbar",
         "Find",
         {CommandId{"Find_Toolbar"}, "Fi&nd Toolbar", QKeySequence(Qt::SHIFT | Qt::Key_F5)},
         {kFind, kReplace, kSearchAgain, kFindPrevious, kMenuSeparator, kGotoLine}},
        {"IndentToolbar",
         "Indent",
         {CommandId{"Indent_Toolbar"}, "&Indent Toolbar", QKeySequence(Qt::SHIFT | Qt::Key_F8)},
         {kIndentSelection, kUnindentSelection, kMenuSeparator, kMatchBrace, kInsertColor}},
        {"WinToolbar",
         "Window",
         {CommandId{"Window_Toolbar"}, "&Window Toolbar", QKeySequence(Qt::SHIFT | Qt::Key_F9)},
         {kCascade, kTileHorizontally, kTileVertically, kArrangeAll, kMinimizeAll, kMenuSeparator, kPreviousWindow,
          kNextWindow}},
        {"AdvToolbar",
         "Advanced",
         {CommandId{"Adv_Toolbar"}, "&Advanced Toolbar", QKeySequence(Qt::SHIFT | Qt::Key_F10)},
         {kPreferences, kShowHexEditor, kCompareFiles, kShowInBrowser}},
        {"HelpToolbar",
         "Help",
         {CommandId{"Help_Toolbar"}, "&Help Toolbar", QKeySequence(Qt::SHIFT | Qt::Key_F6)},
         {kHelpContents, kAbout}},
    };
    CommandRegistry& registry = host.commands();
    // The submenu exists before the toggle lambda adds items to it.
    registry.menu(kToolbarsMenu, QStringLiteral("Toolbars1"));
    // Registers one show/hide command that flips the target's visibility and checks while it is
    // not hidden, puts it in the given menu and records the target for restore and shutdown.
    auto toggle = [&](QWidget* target, const ToggleCommand& command, const QString& menu) {
        registry.add({.id = command.id,
                      .caption = tr(command.caption),
                      .shortcut = command.shortcut,
                      .run = [target] { target->setVisible(target->isHidden()); },
                      .checked = [target] { return !target->isHidden(); }});
        registry.addToMenu(menu, {command.id});
        // The key is the id's text, so the Find bar's state is stored as "Find_Toolbar_Checked".
        m_toggles << Toggle{command.id.str(), target};
    };

    // Row 1: the menus.
    auto* menuBar = new QToolBar(tr("Menu Commands"), window);
    menuBar->setObjectName(QStringLiteral("MenuToolbar"));
    // The real menu bar is hidden and a MenuMirror built from it sits in this toolbar instead, so
    // the Menu Commands toggle shows or hides the menus like any other row.
    menuBar->addWidget(new MenuMirror(window->menuBar(), menuBar));
    window->menuBar()->hide();
    window->addToolBar(Qt::TopToolBarArea, menuBar);
    toggle(menuBar, {CommandId{"Menu1"}, "&Menu Commands", QKeySequence(Qt::SHIFT | Qt::Key_F1)}, kToolbarsMenu);
    // Every bar reports its own visibility changes, such as hiding from the dock's context menu,
    // so the check marks follow.
    connect(menuBar, &QToolBar::visibilityChanged, this, &Toolbars::followVisibility);

    // Rows 2 and 3: the button bars, in two rows so that each fits a usual screen.
    window->addToolBarBreak(Qt::TopToolBarArea);
    // A break before this loop starts row 2; the break inside it, just before the Indent bar,
    // starts row 3.
    for (const Bar& bar : bars) {
        if (QLatin1String(bar.objectName) == QLatin1String("IndentToolbar"))
            window->addToolBarBreak(Qt::TopToolBarArea);
        QToolBar* toolbar = makeBar(window, host, bar);
        window->addToolBar(Qt::TopToolBarArea, toolbar);
        toggle(toolbar, bar.toggle, kToolbarsMenu);
        connect(toolbar, &QToolBar::visibilityChanged, this, &Toolbars::followVisibility);
    }

    // Row 4: the document tabs with the "No files are open" panel, closest to the documents.
    // Shift+F3 stays with Find Previous; this item has no key.
    window->addToolBarBreak(Qt::TopToolBarArea);
    auto* tabs = new QToolBar(tr("Open Files"), window);
    // The object name under which the stored window state finds this row; the tab strip is added
    // only when a DocumentArea exists.
    tabs->setObjectName(QStringLiteral("Toolbar2"));
    if (auto* area = window->findChild<DocumentArea*>())
        tabs->addWidget(area->tabStrip());
    window->addToolBar(Qt::TopToolBarArea, tabs);
    // An empty key sequence, so this toggle has no shortcut.
    toggle(tabs, {CommandId{"OpenFiles1"}, "&Open Files", {}}, kToolbarsMenu);
    connect(tabs, &QToolBar::visibilityChanged, this, &Toolbars::followVisibility);

    // The tool windows the features made.
    const struct {
        const char* dock;
        ToggleCommand toggle;
    } docks[] = {
        {"FileListWin", {CommandId{"FileListProjectWindow1"}, "&File List/Project Window", QKeySequence(Qt::Key_F5)}},
        {"ResultsWin", {CommandId{"ResWin"}, "&Results Window", QKeySequence(Qt::SHIFT | Qt::Key_F4)}},
    };
    for (const auto& d : docks) {
        // Found by object name; a dock that no feature made is skipped, so its command is never
        // registered or stored.
        auto* dock = window->findChild<QDockWidget*>(QString::fromLatin1(d.dock));
        if (!dock)
            continue;
        toggle(dock, d.toggle, QStringLiteral("&View"));
        // Closed by its own button or shown by other means: the check mark follows.
        connect(dock, &QDockWidget::visibilityChanged, this, &Toolbars::followVisibility);
    }
}

// Through this module, so that nothing is evaluated once the features are gone.
void Toolbars::followVisibility() {
    m_host->updateCommandStates();
}

bool Toolbars::eventFilter(QObject* watched, QEvent* event) {
    // m_restored limits this to the first Show; later Show events would otherwise undo changes the
    // user has made since.
    if (watched == m_window && event->type() == QEvent::Show && !m_restored) {
        m_restored = true;
        restore(m_host->settingsFile());
    }
    // The event is never consumed here, only observed.
    return FeatureModule::eventFilter(watched, event);
}

void Toolbars::restore(const IniFile& ini) {
    // A missing key leaves the window as the stored window state put it.
    for (const Toggle& t : m_toggles) {
        const QString key = t.key + QStringLiteral("_Checked");
        // The QPointer is null once its widget is destroyed, and a missing key keeps the window
        // state's placement, so the default true is never used.
        if (t.window && ini.hasKey(kSettings, key))
            t.window->setVisible(ini.readBool(kSettings, key, true));
    }
    // Falls back to the current flag, which is true before anything has been stored.
    m_splitterButton = ini.readBool(kSettings, QStringLiteral("ShowSplitterButton_Checked"), m_splitterButton);
    // Unlike the toggles, the status bar is set even without a key and is shown by default.
    m_window->statusBar()->setVisible(ini.readBool(kSettings, QStringLiteral("StatusBar1_Checked"), true));
    // Read here as well as on each preferencesApplied, so the panel starts from the stored
    // settings.
    if (auto* panel = m_window->findChild<SidePanel*>())
        panel->readSettings(ini);
    // Refreshed once, after every visibility above is set, so each check mark matches its window.
    m_host->updateCommandStates();
}

void Toolbars::shutdown() {
    IniFile& ini = m_host->settingsFile();
    // Every toggle is written each time; a widget already destroyed is skipped and keeps its last
    // stored value.
    for (const Toggle& t : m_toggles)
        if (t.window)
            ini.writeBool(kSettings, t.key + QStringLiteral("_Checked"), !t.window->isHidden());
    ini.writeBool(kSettings, QStringLiteral("ShowSplitterButton_Checked"), m_splitterButton);
    ini.writeBool(kSettings, QStringLiteral("StatusBar1_Checked"), !m_window->statusBar()->isHidden());
    // The page tabs belong to the template's section, kept only with "&Save Settings On Exit".
    if (m_host->saveSettingsOnExit())
        if (auto* panel = m_window->findChild<SidePanel*>())
            panel->writeSettings(ini);
    // Nothing above reaches the disk until this single save.
    ini.save();
}

} // namespace cm
