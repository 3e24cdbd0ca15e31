#pragma once
// The lines of the Results window: append-only between clears, a flat list
// model so the view stays quick with a million lines.
#include <QAbstractListModel>
#include <QStringList>

namespace cm {

class ResultsModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void append(const QStringList& lines);
    void clear();
    const QStringList& lines() const { return m_lines; }
    // All lines with CR LF between them, none after the last.
    QString joinedText() const;

private:
    QStringList m_lines;
};

} // namespace cm
