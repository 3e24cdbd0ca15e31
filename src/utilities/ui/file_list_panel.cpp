/*
 * Shows a tree of folders and files under an editable mask box, and opens a file on a double-click
 * or Enter. The tree reads from FileListProxy, which reads from a model rooted at "/" that renames
 * through QFile. applySettings pushes the sort, masks and path in; settings() reads them back with
 * the current selection. Before any change in the proxy, rememberView records the top row and the
 * current item. Once the batch of changes ends, restoreView waits one event-loop turn, and then
 * applyRememberedView puts the current item and the top row back. m_updating counts nested
 * changes, m_restoring hides the panel's own scrolling from capture, and m_restorePending allows
 * one queued restore at a time. A change in the mount table rebuilds the model through relistAll.
 */
#include "utilities/ui/file_list_panel.h"

#include "utilities/core/file_masks.h"
#include "utilities/ui/file_list_model.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace cm {

namespace {

// Renames through QFile::rename, which refuses a name that is taken.
class FileListFsModel : public QFileSystemModel {
public:
    using QFileSystemModel::QFileSystemModel;
    // Only name edits in the first column are accepted; every other role or column is refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || index.column() != 0)
            return false;
        const QString name = value.toString().trimmed();
        // An empty or unchanged name returns false without touching the disk.
        if (name.isEmpty() || name == fileName(index))
            return false;
        return renameFile(filePath(index), name);
    }
    static bool renameFile(const QString& path, const QString& name) {
        // A name with "/" or a dot name is refused, so a rename stays inside its folder: "a/b"
        // returns false.
        if (name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
            return false;
        // The target is the entry's parent folder, then "/", then the new name.
        return QFile::rename(path, QFileInfo(path).absolutePath() + QLatin1Char('/') + name);
    }
};

} // namespace

FileListPanel::FileListPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FileListPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("FilterCombo"));
    m_filter->setEditable(true);
    m_filter->addItems(filterComboMasks());
    // Masks typed in the box are used but not added to its list.
    m_filter->setInsertPolicy(QComboBox::NoInsert);
    layout->addWidget(m_filter);

    // Null here, so the first attachModel has no earlier model to delete.
    m_model = nullptr;
    m_proxy = new FileListProxy(this);
    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("FileList"));
    m_tree->setModel(m_proxy);
    // Needs both the proxy and the tree in place, since it sets the tree's root index and hides
    // its columns.
    attachModel();
    m_tree->setHeaderHidden(true);
    m_tree->setIndentation(19);
    m_tree->setSortingEnabled(false);
    // Editing starts from the edit key or a click on an already selected item; a double-click is
    // left free to open files.
    m_tree->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // The filter lets Enter open the current file instead of reaching the tree.
    m_tree->installEventFilter(this);
    layout->addWidget(m_tree, 1);
    m_proxy->sort(0, Qt::AscendingOrder);

    connect(m_tree, &QTreeView::doubleClicked, this, &FileListPanel::activate);
    // Runs after the tree has its model, so the view's own handlers for these signals are
    // connected first.
    keepViewAcrossUpdates();
    // Mounts change rarely and the folder watches miss them. The kernel
    // flags the mount table when it changes, so nothing runs until then;
    // without it, the list is compared now and then.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        m_mounts << volume.rootPath();
    auto* table = new QFile(QStringLiteral("/proc/self/mountinfo"), this);
    // When the table cannot be opened, the list of mounts is polled every three seconds instead.
    if (table->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        // The table's descriptor reports the change as an exceptional condition, which is what
        // this notifier waits for.
        auto* changed = new QSocketNotifier(table->handle(), QSocketNotifier::Exception, this);
        connect(changed, &QSocketNotifier::activated, this, [this, table] {
            // Read to the end: the flag stays raised until the table is read again.
            table->seek(0);
            table->readAll();
            checkMounts();
        });
    } else {
        auto* mounts = new QTimer(this);
        mounts->setInterval(3000);
        connect(mounts, &QTimer::timeout, this, &FileListPanel::checkMounts);
        mounts->start();
    }
    connect(m_filter, &QComboBox::currentTextChanged, this, &FileListPanel::filterChanged);
    // The settings start at their defaults here, so an empty path selects the home folder.
    applySettings(m_settings);
}

void FileListPanel::attachModel() {
    QFileSystemModel* old = m_model;
    m_model = new FileListFsModel(this);
    // Folders, files and drives without "." and ".."; with no Hidden flag, hidden entries are left
    // out.
    m_model->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Drives);
    // Writable, so renames through setData can happen.
    m_model->setReadOnly(false);
    m_model->setRootPath(QStringLiteral("/"));
    m_proxy->setSourceModel(m_model);
    // The old model is deleted only after the proxy has moved to the new one, so the proxy never
    // reads a deleted model.
    delete old;
    m_tree->setRootIndex(m_proxy->mapFromSource(m_model->index(QStringLiteral("/"))));
    // Only the name column stays visible; every other column of the model is hidden.
    for (int c = 1; c < m_model->columnCount(); ++c)
        m_tree->hideColumn(c);
    m_proxy->sort(0, Qt::AscendingOrder);
}

void FileListPanel::keepViewAcrossUpdates() {
    // Connected after the view's own handlers, so these run once it has seen the change.
    connect(m_proxy, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { rememberView(); });
    connect(m_proxy, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] { rememberView(); });
    connect(m_proxy, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { rememberView(); });
    connect(m_proxy, &QAbstractItemModel::modelAboutToBeReset, this, [this] { rememberView(); });
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, [this] { restoreView(); });
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, [this] { restoreView(); });
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, [this] { restoreView(); });
    connect(m_proxy, &QAbstractItemModel::modelReset, this, [this] { restoreView(); });
    // What the user scrolled to is what stays in place.
    connect(m_tree->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // Only user scrolling is captured; scrolling caused by a model update or by a restore is
        // not.
        if (m_updating == 0 && !m_restoring)
            captureTop();
    });
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // The current path follows the user's moves only, and not while an update or restore is
        // running or waiting.
        if (m_updating == 0 && !m_restoring && !m_restorePending)
            m_currentPath = pathOf(current);
    });
}

QString FileListPanel::pathOf(const QModelIndex& proxyIndex) const {
    const QModelIndex index = m_proxy->mapToSource(proxyIndex);
    // An invalid proxy index gives an empty path.
    return index.isValid() ? m_model->filePath(index) : QString();
}

QModelIndex FileListPanel::indexOf(const QString& path) const {
    // An empty path gives an invalid index.
    return path.isEmpty() ? QModelIndex() : m_proxy->mapFromSource(m_model->index(path));
}

void FileListPanel::rememberView() {
    if (m_restoring)
        return;
    // Only the outermost begin captures the top row, and only when no restore is waiting. For
    // example, two begins in a row move the counter from 0 to 1, which captures, and then from 1
    // to 2, which does not.
    if (m_updating++ == 0 && !m_restorePending)
        captureTop();
}

void FileListPanel::captureTop() {
    // In the middle of a removal the view answers nothing: keep what was seen last.
    const QModelIndex top = m_tree->indexAt(QPoint(0, 0));
    if (!top.isValid())
        return;
    m_topPath = pathOf(top);
    // The offset is the top row's pixel position in the viewport, negative when the row is partly
    // scrolled off, for example -5.
    m_topOffset = m_tree->visualRect(top).top();
}

void FileListPanel::restoreView() {
    // Acts only on the end that closes the outermost batch (2 to 1 returns, 1 to 0 goes on),
    // ignores an end without a begin, and queues at most one restore.
    if (m_restoring || m_updating == 0 || --m_updating > 0 || m_restorePending)
        return;
    // Once the view has laid out the change (its own layout is posted too).
    m_restorePending = true;
    // A zero timer runs after the view's own layout, which is also posted.
    QTimer::singleShot(0, this, [this] {
        m_restorePending = false;
        // If a new update began in the meantime, its own end schedules the restore instead.
        if (m_updating == 0)
            applyRememberedView();
    });
}

void FileListPanel::applyRememberedView() {
    // Set so the scroll and current-item signals caused here are not taken for user actions.
    m_restoring = true;
    // The current item, unless it is gone (then the view's choice stands).
    const QModelIndex current = indexOf(m_currentPath);
    if (current.isValid() && current != m_tree->currentIndex())
        m_tree->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    const QModelIndex top = indexOf(m_topPath);
    if (top.isValid()) {
        // Per-item scrolling cannot keep a pixel offset, so the row is simply put at the top.
        if (m_tree->verticalScrollMode() == QAbstractItemView::ScrollPerItem) {
            m_tree->scrollTo(top, QAbstractItemView::PositionAtTop);
        } else {
            QScrollBar* bar = m_tree->verticalScrollBar();
            // Shifts by the row's drift: a row remembered at -5 and now at 35 moves the bar by 40,
            // which puts the row back at -5.
            bar->setValue(bar->value() + m_tree->visualRect(top).top() - m_topOffset);
        }
    }
    m_restoring = false;
}

void FileListPanel::checkMounts() {
    QStringList now;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        now << volume.rootPath();
    // Equal only with the same mounts in the same order; any other difference relists.
    if (now == m_mounts)
        return;
    m_mounts = now;
    relistAll();
}

void FileListPanel::relistAll() {
    QStringList expanded;
    // Walks down expanded folders only and records their source paths, since proxy indexes do not
    // survive a model change.
    std::function<void(const QModelIndex&)> collect = [&](const QModelIndex& parent) {
        for (int r = 0; r < m_proxy->rowCount(parent); ++r) {
            const QModelIndex index = m_proxy->index(r, 0, parent);
            if (m_tree->isExpanded(index)) {
                expanded << m_model->filePath(m_proxy->mapToSource(index));
                collect(index);
            }
        }
    };
    collect(m_tree->rootIndex());
    // The selection is read before the model is replaced, which discards it.
    const QString selected = path();
    attachModel();
    for (const QString& folder : expanded) {
        // Parents are collected before their children, so each folder is expanded after its
        // parent. A folder that no longer exists gives an invalid index and is skipped.
        const QModelIndex index = m_proxy->mapFromSource(m_model->index(folder));
        if (index.isValid())
            m_tree->expand(index);
    }
    setPath(selected);
}

void FileListPanel::filterChanged(const QString& text) {
    m_settings.filterText = text;
    // The typed text is kept as it is, while the stored mask is its parsed and re-joined form.
    m_settings.fileMask = joinFileMasks(parseFileMasks(text));
    m_proxy->setMasks(parseFileMasks(m_settings.fileMask), m_settings.fileMaskUse);
}

void FileListPanel::applySettings(const FileListSettings& s) {
    m_settings = s;
    m_proxy->setSort(s.sortType, s.sortOrder);
    {
        // Blocked so that setting the text does not call filterChanged, which would rebuild the
        // stored mask from the text.
        const QSignalBlocker block(m_filter);
        m_filter->setEditText(s.filterText);
    }
    m_proxy->setMasks(parseFileMasks(s.fileMask), s.fileMaskUse);
    // An empty stored path falls back to the home folder.
    setPath(s.path.isEmpty() ? QDir::homePath() : s.path);
}

FileListSettings FileListPanel::settings() const {
    FileListSettings s = m_settings;
    // The path saved is the current selection, not the path applied last.
    s.path = path();
    return s;
}

QString FileListPanel::path() const {
    const QModelIndex index = m_proxy->mapToSource(m_tree->currentIndex());
    return index.isValid() ? m_model->filePath(index) : QString();
}

void FileListPanel::setPath(const QString& path) {
    const QString folder = nearestExistingFolder(path);
    // With no existing folder found, the selection is left as it is.
    if (folder.isEmpty())
        return;
    const QModelIndex index = m_proxy->mapFromSource(m_model->index(folder));
    // When the folder has no row in the view, nothing changes.
    if (!index.isValid())
        return;
    m_tree->setCurrentIndex(index);
    // Expanded so its contents are listed as soon as it is selected.
    m_tree->expand(index);
    m_tree->scrollTo(index);
}

bool FileListPanel::rename(const QString& path, const QString& newName) {
    // Goes through the model's setData, so the same checks on the name apply.
    return m_model->setData(m_model->index(path), newName, Qt::EditRole);
}

void FileListPanel::activate(const QModelIndex& index) {
    const QString file = m_model->filePath(m_proxy->mapToSource(index));
    // Folders and unset callbacks do nothing here.
    if (QFileInfo(file).isFile() && m_open)
        m_open(file);
}

bool FileListPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            activate(m_tree->currentIndex());
            // Consumed, so the tree does not also handle the key.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cm
