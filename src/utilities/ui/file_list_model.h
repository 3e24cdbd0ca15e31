#pragma once
// The File List's filter and order over a QFileSystemModel: folders always
// (hidden entries are left out by the model), files by the masks; folders
// first by name, then files by the sort key and order.
#include "utilities/core/file_list_settings.h"

#include <QSortFilterProxyModel>

class QFileSystemModel;

namespace cm {

class FileListProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit FileListProxy(QObject* parent = nullptr);

    void setMasks(const QStringList& masks, bool use);
    QStringList masks() const { return m_masks; }
    void setSort(FileSortType type, FileSortOrder order);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QFileSystemModel* fsModel() const;
    QStringList m_masks{QStringLiteral("*.*")};
    bool m_use = true;
    FileSortType m_type = FileSortType::Name;
    FileSortOrder m_order = FileSortOrder::Ascending;
};

} // namespace cm
