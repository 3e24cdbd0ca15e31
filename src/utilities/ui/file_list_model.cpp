/*
 * Filters and orders the rows of a QFileSystemModel for the File List view. setMasks re-runs only
 * the filter, while setSort re-runs filtering and sorting together. The proxy is always sorted
 * ascending on column 0, and lessThan applies the stored direction itself. With any other source
 * model, every row passes and the default comparison is used.
 */
#include "utilities/ui/file_list_model.h"

#include "utilities/core/file_masks.h"

#include <QCollator>
#include <QDateTime>
#include <QFileSystemModel>

namespace cm {

FileListProxy::FileListProxy(QObject* parent) : QSortFilterProxyModel(parent) {
    // A folder is judged on its own row, not on whether any of its children match.
    setRecursiveFilteringEnabled(false);
    setDynamicSortFilter(true);
}

QFileSystemModel* FileListProxy::fsModel() const {
    return qobject_cast<QFileSystemModel*>(sourceModel());
}

void FileListProxy::setMasks(const QStringList& masks, bool use) {
    m_masks = masks;
    m_use = use;
    invalidateFilter();
}

void FileListProxy::setSort(FileSortType type, FileSortOrder order) {
    m_type = type;
    m_order = order;
    invalidate();
    // Always ascending: lessThan already turns the result round for descending, and passing
    // descending here would reverse it a second time.
    sort(0, Qt::AscendingOrder);
}

bool FileListProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    QFileSystemModel* fs = fsModel();
    // With masks switched off, or without a file-system source, every row is shown.
    if (!fs || !m_use)
        return true;
    const QModelIndex index = fs->index(sourceRow, 0, sourceParent);
    // Folders always pass, so they can still be expanded when their names match no mask.
    return fs->isDir(index) || matchFileMasks(fs->fileName(index), m_masks);
}

bool FileListProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    QFileSystemModel* fs = fsModel();
    if (!fs)
        return QSortFilterProxyModel::lessThan(left, right);
    const bool leftDir = fs->isDir(left), rightDir = fs->isDir(right);
    // Folders come before files in every sort type and order, because the proxy's own sort is
    // always ascending.
    if (leftDir != rightDir)
        return leftDir;
    // Case-insensitive with numeric mode, so "file2" sorts before "file10".
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        return c;
    }();
    const int byName = collator.compare(fs->fileName(left), fs->fileName(right));
    // Folders are ordered by name ascending only, whatever the sort type and order.
    if (leftDir)
        return byName < 0;
    int c = 0;
    switch (m_type) {
    case FileSortType::Name:
        break;
    case FileSortType::Size:
        c = fs->size(left) < fs->size(right) ? -1 : fs->size(left) > fs->size(right) ? 1 : 0;
        break;
    case FileSortType::Type:
        c = collator.compare(fs->type(left), fs->type(right));
        break;
    case FileSortType::Date: {
        const QDateTime a = fs->lastModified(left), b = fs->lastModified(right);
        c = a < b ? -1 : b < a ? 1 : 0;
        break;
    }
    }
    // Ties on size, type or date fall back to the name, and that name order is also reversed when
    // descending.
    if (c == 0)
        c = byName;
    return m_order == FileSortOrder::Ascending ? c < 0 : c > 0;
}

} // namespace cm
