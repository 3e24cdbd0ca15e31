#pragma once
// The start-up list of text that was not saved when the program last
// stopped: Recover, Discard, "Compare with disk" per record. Modeless, so
// the program stays usable while it is open.
#include "recovery/core/recovery_candidate.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QTreeWidget;

namespace cm {

class RecoveryForm : public QDialog {
    Q_OBJECT
public:
    explicit RecoveryForm(QWidget* parent = nullptr);

    void setCandidates(const std::vector<journal::Candidate>& candidates);
    // The row a button acts on; -1 for none.
    int currentRow() const;
    void removeRow(int row);
    int rowCount() const;

signals:
    void recoverClicked(int row);
    void discardClicked(int row);
    void compareClicked(int row);

private:
    void updateButtons();

    QTreeWidget* m_list;
    QPushButton* m_recover;
    QPushButton* m_discard;
    QPushButton* m_compare;
    std::vector<bool> m_canCompare;
};

} // namespace cm
