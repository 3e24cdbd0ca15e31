#include "app/ui/toolbars.h"

#include "app/ui/shell_commands.h"
#include "platform/shell/feature_host.h"

#include <QAction>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace cm {

namespace {
constexpr CommandId kFileToolbar{"ButtonToolbar1"};
constexpr CommandId kEditToolbar{"Edit_Toolbar"};
constexpr CommandId kWindowToolbar{"Window_Toolbar"};
constexpr CommandId kAdvancedToolbar{"Adv_Toolbar"};
constexpr CommandId kHelpToolbar{"Help_Toolbar"};
constexpr CommandId kCompareFilesCommand{"CompareFiles1"}; // the compare feature's
constexpr CommandId kHexButton{"ShowHexEditor"};           // the hex feature's
constexpr CommandId kAllToolbars{"ToolBar1"};
constexpr CommandId kStatusBar{"StatusBar1"};

struct Bar {
    const char* objectName;
    const char* title;
    CommandId showCommand;
    const char* showCaption;
    QKeySequence shortcut;
    std::initializer_list<CommandId> commands;
};

// A bar shows the registered commands among its list; a command without an
// icon shows its caption, so no button is ever blank.
QToolBar* makeBar(QMainWindow* window, CommandRegistry& registry, const Bar& bar) {
    auto* toolbar = new QToolBar(QObject::tr(bar.title), window);
    toolbar->setObjectName(QString::fromLatin1(bar.objectName));
    for (CommandId id : bar.commands) {
        if (!id.name) {
            toolbar->addSeparator();
            continue;
        }
        if (!registry.contains(id))
            continue;
        QAction* action = registry.action(id);
        toolbar->addAction(action);
        if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action)))
            button->setToolButtonStyle(action->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    }
    window->addToolBar(Qt::TopToolBarArea, toolbar);
    return toolbar;
}
} // namespace

void Toolbars::install(FeatureHost& host) {
    CommandRegistry& registry = host.commands();
    QMainWindow* window = host.window();
    const Bar bars[] = {
        {"FileToolbar",
         "File",
         kFileToolbar,
         "&File Toolbar",
         QKeySequence(Qt::SHIFT | Qt::Key_F2),
         {kFileNew, kFileOpen, kFileSave, kSaveAll, kMenuSeparator, kClose}},
        {"EditToolbar",
         "Edit",
         kEditToolbar,
         "&Edit Toolbar",
         QKeySequence(Qt::SHIFT | Qt::Key_F7),
         {kEditUndo, kEditRedo, kMenuSeparator, kEditCut, kEditCopy, kEditPaste}},
        {"WinToolbar",
         "Window",
         kWindowToolbar,
         "&Window Toolbar",
         QKeySequence(Qt::SHIFT | Qt::Key_F9),
         {kCascade, kTileHorizontally, kTileVertically, kMinimizeAll, kMenuSeparator, kPreviousWindow, kNextWindow}},
        {"AdvToolbar",
         "Advanced",
         kAdvancedToolbar,
         "&Advanced Toolbar",
         QKeySequence(Qt::SHIFT | Qt::Key_F10),
         {kCompareFilesCommand, kHexButton}},
        {"HelpToolbar", "Help", kHelpToolbar, "&Help Toolbar", QKeySequence(Qt::SHIFT | Qt::Key_F6), {kAbout}},
    };
    const QString menu = QStringLiteral("&View/&Toolbars");
    registry.menu(menu, QStringLiteral("Toolbars1"));
    QList<QToolBar*> made;
    for (const Bar& bar : bars) {
        QToolBar* toolbar = makeBar(window, registry, bar);
        made << toolbar;
        registry.add({.id = bar.showCommand,
                      .caption = tr(bar.showCaption),
                      .shortcut = bar.shortcut,
                      .run = [toolbar] { toolbar->setVisible(toolbar->isHidden()); },
                      .checked = [toolbar] { return !toolbar->isHidden(); }});
        registry.addToMenu(menu, {bar.showCommand});
        // Closed or shown by other means: the check mark follows.
        connect(toolbar, &QToolBar::visibilityChanged, &host, &FeatureHost::updateCommandStates);
    }

    // The whole tool bar area and the status bar, from the Advanced menu.
    auto anyShown = [made] {
        return std::any_of(made.begin(), made.end(), [](QToolBar* bar) { return !bar->isHidden(); });
    };
    registry.add({.id = kAllToolbars,
                  .caption = tr("&Tool Bar"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1),
                  .run =
                      [made, anyShown] {
                          const bool show = !anyShown();
                          for (QToolBar* bar : made)
                              bar->setVisible(show);
                      },
                  .checked = anyShown});
    registry.add({.id = kStatusBar,
                  .caption = tr("&Status Bar"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2),
                  .run = [window] { window->statusBar()->setVisible(window->statusBar()->isHidden()); },
                  .checked = [window] { return !window->statusBar()->isHidden(); }});
    registry.addToMenu(QStringLiteral("&Advanced"), {kAllToolbars, kStatusBar});
}

} // namespace cm
