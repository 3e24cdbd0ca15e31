/*
 * Shows the favourites in a side-panel list with a pop-up menu and exposes them as menu commands,
 * all registered in install(). install() must run before the other methods, since they use m_host
 * and m_list. The add and delete paths change the Favorites object and the panel list together.
 * The manage dialog edits the Favorites object alone, and the panel is rebuilt after the dialog
 * closes.
 */
#include "workspace/ui/favorites_feature.h"

#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/data_folder.h"
#include "platform/widgets/list_box_tabs.h"
#include "workspace/core/favorites.h"
#include "workspace/ui/favorite_form.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>

namespace cm {

// Command ids registered with the host: the F_ ones fill the panel's pop-up, and kFavorites goes
// in the File menu.
inline constexpr CommandId kFOpenFile{"F_OpenFile"};
inline constexpr CommandId kFAddNewFile{"F_AddNewFile"};
inline constexpr CommandId kFAddDirectory{"F_AddDirectory"};
inline constexpr CommandId kFAddCurrentFile{"F_AddCurrentFile"};
inline constexpr CommandId kFAddAllOpenFiles{"F_AddAllOpenFiles"};
inline constexpr CommandId kFDeleteFile{"F_DeleteFile"};
inline constexpr CommandId kFManageFavorites{"F_ManageFavorites"};
inline constexpr CommandId kFavorites{"Favorites"};

namespace {

// Icon themes name it differently (and some have none): the style's icon of
// a linked folder is always there.
QIcon favoriteIcon() {
    // The theme names are tried in this order and the first icon found wins.
    for (const char* name : {"bookmarks", "user-bookmarks", "bookmark-new"}) {
        const QIcon icon = QIcon::fromTheme(QLatin1String(name));
        if (!icon.isNull())
            return icon;
    }
    return QApplication::style()->standardIcon(QStyle::SP_DirLinkIcon);
}

} // namespace

// The favourites are kept in "Favorites.dat" at the data folder path.
FavoritesFeature::FavoritesFeature()
    : m_favorites(std::make_unique<Favorites>(dataFilePath(QStringLiteral("Favorites.dat")))) {}

FavoritesFeature::~FavoritesFeature() = default;

void FavoritesFeature::install(FeatureHost& host) {
    m_host = &host;
    m_list = new ListBoxTabs(host.window());
    m_list->setObjectName(QStringLiteral("FavoritesList"));
    // Filled before the commands are added, so the panel starts with the stored entries.
    refreshList();

    CommandRegistry& c = host.commands();
    // Open and Delete are enabled only while the list has a current row; the add-current and
    // add-all commands only while any document is open.
    auto selected = [this] { return m_list->currentItem() != nullptr; };
    auto anyDocument = [this] { return !m_host->documents().isEmpty(); };
    c.add({.id = kFOpenFile, .caption = tr("&Open File"), .run = [this] { openSelected(false); }, .enabled = selected});
    c.add({.id = kFAddNewFile, .caption = tr("&Add New File..."), .run = [this] {
               const QString file = QFileDialog::getOpenFileName(m_host->window(), tr("Open"));
               if (!file.isEmpty())
                   addEntry(file, false);
           }});
    c.add({.id = kFAddDirectory, .caption = tr("Add &Directory"), .run = [this] {
               const QString dir = QFileDialog::getExistingDirectory(m_host->window());
               if (!dir.isEmpty())
                   addEntry(dir, true);
           }});
    c.add({.id = kFAddCurrentFile,
           .caption = tr("Add &Current File"),
           .run =
               [this] {
                   DocumentWindow* document = m_host->activeDocument();
                   if (document && !document->isUntitled())
                       addEntry(document->fileName(), false);
               },
           .enabled = anyDocument});
    c.add({.id = kFAddAllOpenFiles,
           .caption = tr("Add All &Open Files"),
           .run =
               [this] {
                   for (DocumentWindow* document : m_host->documents())
                       if (!document->isUntitled())
                           addEntry(document->fileName(), false);
               },
           .enabled = anyDocument});
    c.add(
        {.id = kFDeleteFile, .caption = tr("&Delete File"), .run = [this] { deleteSelected(); }, .enabled = selected});
    auto manage = [this] {
        {
            // The inner block destroys the dialog before refreshList, and the rebuild picks up
            // whatever the dialog changed in the favourites.
            FavoriteForm form(*m_favorites, *m_host, m_host->window());
            form.exec();
        }
        refreshList();
    };
    c.add({.id = kFManageFavorites, .caption = tr("&Manage Favorites..."), .run = manage});
    // Runs the same action as Manage Favorites, but has an icon and a hint and is the one placed
    // in the File menu.
    c.add({.id = kFavorites,
           .caption = tr("&Favorite Files..."),
           .iconName = QStringLiteral("bookmarks"),
           .hint = tr("Manage the favourite files and folders"),
           .run = manage});
    c.addToMenu(QStringLiteral("&File"), {kFavorites}, menu_group::kFileOpen);

    auto* popup = new QMenu(m_list);
    popup->setObjectName(QStringLiteral("FavoritesPopup"));
    for (CommandId id : {kFOpenFile, kFAddNewFile, kFAddDirectory, kFAddCurrentFile, kFAddAllOpenFiles, kFDeleteFile})
        popup->addAction(c.action(id));
    popup->addSeparator();
    popup->addAction(c.action(kFManageFavorites));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint& pos) {
        // Command states are refreshed first, so the enabled checks see the current selection.
        m_host->updateCommandStates();
        // For a list view the request position is in viewport coordinates, so it is mapped from
        // the viewport.
        popup->popup(m_list->viewport()->mapToGlobal(pos));
    });
    // Enter or double-click refuses folders, while the pop-up's Open File passes them on to
    // openFile.
    connect(m_list, &QListWidget::itemActivated, this, [this] { openSelected(true); });
    host.addSidePanelPage(QStringLiteral("FavoritesSheet"), tr("Favorites"), m_list);
}

void FavoritesFeature::refreshList() {
    m_list->clear();
    // One icon lookup serves every row of the rebuild.
    const QIcon icon = favoriteIcon();
    for (const QString& entry : m_favorites->entries())
        m_list->addItem(new QListWidgetItem(icon, entry));
}

QString FavoritesFeature::selectedEntry() const {
    QListWidgetItem* item = m_list->currentItem();
    return item ? item->text() : QString();
}

void FavoritesFeature::addEntry(const QString& path, bool folder) {
    // A failed write leaves the list changed and the file as it was.
    if (m_favorites->add(path, folder))
        m_list->addItem(new QListWidgetItem(favoriteIcon(), path));
}

void FavoritesFeature::deleteSelected() {
    const QString entry = selectedEntry();
    if (entry.isEmpty()) {
        QMessageBox::warning(m_host->window(), tr("Warning"), tr("Choose a file to remove!"));
        return;
    }
    m_favorites->remove(entry);
    // Only the current row is removed; afterwards row 0 becomes current if any rows remain.
    delete m_list->currentItem();
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void FavoritesFeature::openSelected(bool refuseFolders) {
    const QString entry = selectedEntry();
    if (entry.isEmpty())
        return;
    // isDir is false for a missing path, so such an entry still reaches openFile.
    if (refuseFolders && QFileInfo(entry).isDir()) {
        QMessageBox::warning(m_host->window(), tr("Warning"), tr("You cannot open a directory!"));
        return;
    }
    QWidget* window = m_host->window();
    // Painting of the main window is held off while openFile runs and turned back on afterwards.
    window->setUpdatesEnabled(false);
    m_host->openFile(entry);
    window->setUpdatesEnabled(true);
}

} // namespace cm
