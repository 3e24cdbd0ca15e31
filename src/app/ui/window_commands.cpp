/*
 * Registers the Window menu's arrange and navigation commands, Close All and About, and keeps a
 * numbered list of the open documents at the end of the Window menu. The commands act through the
 * DocumentArea, or its QMdiArea for cascading, captured when install runs. The list is rebuilt
 * each time the menu is about to show: fillWindowList deletes the actions it added last time,
 * which it tracks in m_windowList, so the fixed items above are never touched.
 */
#include "app/ui/about_form.h"
#include "app/ui/document_area.h"
#include "app/ui/document_controller.h"
#include "app/ui/edit_form.h"
#include "app/ui/shell_commands.h"
#include "platform/shell/feature_host.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>

#include <utility>

namespace cm {

void WindowCommands::install(FeatureHost& host) {
    CommandRegistry& commands = host.commands();
    // Cascading is asked of the QMdiArea itself; tiling, arranging, minimising and switching go
    // through the DocumentArea.
    QMdiArea* mdi = m_area.mdi();
    DocumentArea& area = m_area;
    DocumentController& docs = m_documents;
    commands.add({.id = kCascade,
                  .caption = tr("&Cascade"),
                  .iconName = "window-cascade",
                  .needs = Need::Document,
                  .run = [mdi] { mdi->cascadeSubWindows(); }});
    // tile(true) is the horizontal layout, tile(false) below the vertical one.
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
    commands.add({.id = kArrangeAll,
                  .caption = tr("&Arrange All"),
                  .iconName = "window-arrange",
                  .needs = Need::Document,
                  .run = [&area] { area.arrangeIcons(); }});
    commands.add({.id = kMinimizeAll,
                  .caption = tr("&Minimize All"),
                  .iconName = "window-minimize-all",
                  .needs = Need::Document,
                  .run = [&area] { area.minimizeAll(); }});
    // activateNeighbour(true) moves forward in the area's order, activateNeighbour(false) in the
    // Previous command moves back.
    commands.add({.id = kNextWindow,
                  .caption = tr("&Next Window"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Tab),
                  .iconName = "go-next",
                  .needs = Need::Document,
                  .run = [&area] { area.activateNeighbour(true); }});
    commands.add({.id = kPreviousWindow,
                  .caption = tr("&Previous Window"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                  .iconName = "go-previous",
                  .needs = Need::Document,
                  .run = [&area] { area.activateNeighbour(false); }});
    commands.add({.id = kCloseAllWindows, .caption = tr("C&lose All"), .needs = Need::Document, .run = [&docs] {
                      docs.closeAll();
                  }});
    QMainWindow* window = host.window();
    commands.add({.id = kAbout, .caption = tr("&About..."), .iconName = "help-about", .run = [window] {
                      // Made for each showing.
                      TAboutForm about(window);
                      // A fresh dialog for each showing; exec blocks until it closes and the
                      // dialog is destroyed when the lambda returns.
                      about.exec();
                  }});

    commands.addToMenu(QStringLiteral("&Window"),
                       {kCascade, kTileHorizontally, kTileVertically, kArrangeAll, kMinimizeAll, kMenuSeparator,
                        kNextWindow, kPreviousWindow, kMenuSeparator, kCloseAllWindows});
    QMenu* windowMenu = commands.menu(QStringLiteral("&Window"));
    // Rebuilt on every opening, so names and the active check mark are always current.
    connect(windowMenu, &QMenu::aboutToShow, this, [this, windowMenu] { fillWindowList(windowMenu); });
    commands.addToMenu(QStringLiteral("&Help"), {kAbout}, menu_group::kHelpAbout);
}

// The open documents at the end of the menu, as the desktop's window list
// did: numbered in tab order, the active one checked.
void WindowCommands::fillWindowList(QMenu* menu) {
    // exchange leaves m_windowList empty and the old actions, separator included, are deleted, so
    // repeated openings do not pile up items.
    qDeleteAll(std::exchange(m_windowList, {}));
    const QList<TEditForm*> docs = m_area.documentsInTabOrder();
    // With no documents open the list adds not even a separator.
    if (docs.isEmpty())
        return;
    m_windowList << menu->addSeparator();
    TEditForm* active = m_area.activeDocument();
    int number = 0;
    for (TEditForm* form : docs) {
        ++number;
        // Doubled so an '&' in the name shows as itself instead of marking a mnemonic: "a&b.txt"
        // shows as "a&b.txt".
        const QString name = form->fileName().replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Only the first nine get a number key: the third document shows as "&3 notes.txt", the
        // twelfth as "12 notes.txt" with no key.
        const QString caption = number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(name)
                                            : QStringLiteral("%1 %2").arg(number).arg(name);
        QAction* item = menu->addAction(caption);
        item->setCheckable(true);
        item->setChecked(form == active);
        DocumentArea* area = &m_area;
        // The guard makes an item for a document that has closed since the menu was filled do
        // nothing.
        connect(item, &QAction::triggered, area, [area, document = QPointer<TEditForm>(form)] {
            if (document)
                area->activate(document);
        });
        m_windowList << item;
    }
}

} // namespace cm
