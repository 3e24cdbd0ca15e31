/*
 * Holds the Results lines in a flat string list. rowCount reports no children under a valid
 * parent, so views see a plain list.
 */
#include "search/ui/results_model.h"

namespace cm {

int ResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_lines.at(index.row());
    return {};
}

void ResultsModel::append(const QStringList& lines) {
    if (lines.isEmpty())
        return;
    const int first = int(m_lines.size());
    // Only the new rows are announced. For example, with 3 lines stored, appending 2 inserts rows
    // 3 to 4.
    beginInsertRows({}, first, first + int(lines.size()) - 1);
    m_lines += lines;
    endInsertRows();
}

void ResultsModel::clear() {
    // A reset rather than a row removal, so views drop everything at once.
    beginResetModel();
    m_lines.clear();
    endResetModel();
}

QString ResultsModel::joinedText() const {
    return m_lines.join(QStringLiteral("\r\n"));
}

} // namespace cm
