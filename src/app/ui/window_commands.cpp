#include "app/ui/about_form.h"
#include "app/ui/document_area.h"
#include "app/ui/document_controller.h"
#include "app/ui/shell_commands.h"
#include "platform/shell/feature_host.h"

#include <QMainWindow>
#include <QMdiArea>

namespace cm {

void WindowCommands::install(FeatureHost& host) {
    CommandRegistry& commands = host.commands();
    QMdiArea* mdi = m_area.mdi();
    DocumentArea& area = m_area;
    DocumentController& docs = m_documents;
    commands.add({.id = kCascade,
                  .caption = tr("&Cascade"),
                  .iconName = "window-cascade",
                  .needs = Need::Document,
                  .run = [mdi] { mdi->cascadeSubWindows(); }});
    commands.add({.id = kTileHorizontally,
                  .caption = tr("Tile &Horizontally"),
                  .iconName = "window-tile-horizontal",
                  .needs = Need::Document,
                  .run = [&area] { area.tile(true); }});
    commands.add({.id = kTileVertically,
                  .caption = tr("Tile &Vertically"),
                  .iconName = "window-tile-vertical",
                  .needs = Need::Document,
                  .run = [&area] { area.tile(false); }});
    commands.add({.id = kArrangeAll, .caption = tr("&Arrange All"), .needs = Need::Document, .run = [&area] {
                      area.arrangeIcons();
                  }});
    commands.add({.id = kMinimizeAll, .caption = tr("&Minimize All"), .needs = Need::Document, .run = [&area] {
                      area.minimizeAll();
                  }});
    commands.add({.id = kNextWindow,
                  .caption = tr("&Next Window"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Tab),
                  .iconName = "go-next",
                  .needs = Need::Document,
                  .run = [mdi] { mdi->activateNextSubWindow(); }});
    commands.add({.id = kPreviousWindow,
                  .caption = tr("&Previous Window"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                  .iconName = "go-previous",
                  .needs = Need::Document,
                  .run = [mdi] { mdi->activatePreviousSubWindow(); }});
    commands.add({.id = kCloseAllWindows, .caption = tr("C&lose All"), .needs = Need::Document, .run = [&docs] {
                      docs.closeAll();
                  }});
    QMainWindow* window = host.window();
    commands.add({.id = kAbout, .caption = tr("&About..."), .iconName = "help-about", .run = [window] {
                      // Made for each showing.
                      TAboutForm about(window);
                      about.exec();
                  }});

    commands.addToMenu(QStringLiteral("&Window"),
                       {kCascade, kTileHorizontally, kTileVertically, kArrangeAll, kMinimizeAll, kMenuSeparator,
                        kNextWindow, kPreviousWindow, kMenuSeparator, kCloseAllWindows});
    commands.addToMenu(QStringLiteral("&Help"), {kAbout}, menu_group::kHelpAbout);
}

} // namespace cm
