/*
 * Builds the recovery list window: one row per candidate record, showing its file, last edit time,
 * change summary and note, plus buttons that only report the current row through signals and leave
 * the acting to whoever listens. setCandidates fills the rows together with a parallel list saying
 * whether each row can be compared. removeRow keeps the rows and that list in step, and
 * updateButtons enables the buttons from the current row.
 */
#include "recovery/ui/recovery_dialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cm {

RecoveryForm::RecoveryForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RecoveryForm"));
    setWindowTitle(tr("Recover Unsaved Text"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(tr("The program stopped before this text was saved. Recovered text opens as a modified "
                      "document; nothing is saved until you save it."),
                   this));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("RecordList"));
    m_list->setRootIsDecorated(false);
    // Column order matters: setCandidates writes its texts by column index 0 to 3 in this order.
    m_list->setHeaderLabels({tr("File"), tr("Last edit"), tr("Changes"), tr("Note")});
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(this);
    m_recover = buttons->addButton(tr("&Recover"), QDialogButtonBox::ActionRole);
    m_discard = buttons->addButton(tr("&Discard"), QDialogButtonBox::ActionRole);
    m_compare = buttons->addButton(tr("Compare with disk"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Each button passes currentRow, which is -1 when nothing is selected; updateButtons keeps the
    // buttons disabled in that case.
    connect(m_recover, &QPushButton::clicked, this, [this] { emit recoverClicked(currentRow()); });
    connect(m_discard, &QPushButton::clicked, this, [this] { emit discardClicked(currentRow()); });
    connect(m_compare, &QPushButton::clicked, this, [this] { emit compareClicked(currentRow()); });
    connect(m_list, &QTreeWidget::currentItemChanged, this, &RecoveryForm::updateButtons);
    resize(760, 300);
}

void RecoveryForm::setCandidates(const std::vector<journal::Candidate>& candidates) {
    m_list->clear();
    m_canCompare.clear();
    for (const journal::Candidate& c : candidates) {
        const QString& path = c.record.header.base.path;
        auto* item = new QTreeWidgetItem(m_list);
        // Untitled records have no base path, so the row shows their header title instead.
        item->setText(0, path.isEmpty() ? c.record.header.title : path);
        item->setText(
            1, QDateTime::fromMSecsSinceEpoch(c.record.lastEditMs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        item->setText(2, journal::describeChanges(c));
        item->setText(3, journal::describeBase(c));
        item->setToolTip(3, item->text(3));
        // The compare window shows text: records of the hex view's bytes have no compare.
        m_canCompare.push_back(!path.isEmpty() && c.base != journal::BaseState::Missing && !c.record.header.hex);
        if (c.record.header.hex)
            item->setToolTip(2, tr("Bytes of the hex view"));
    }
    // Selecting the first row lets Recover and Discard work without a click; an empty list leaves
    // currentRow at -1.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    updateButtons();
}

int RecoveryForm::currentRow() const {
    return m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
}

int RecoveryForm::rowCount() const {
    return m_list->topLevelItemCount();
}

void RecoveryForm::removeRow(int row) {
    // takeTopLevelItem returns null for a row out of range, and deleting null does nothing, so
    // only the parallel list needs the bound check.
    delete m_list->takeTopLevelItem(row);
    if (row >= 0 && row < int(m_canCompare.size()))
        m_canCompare.erase(m_canCompare.begin() + row);
    updateButtons();
}

void RecoveryForm::updateButtons() {
    const int row = currentRow();
    m_recover->setEnabled(row >= 0);
    m_discard->setEnabled(row >= 0);
    // m_canCompare holds one entry per row, so the row indexes it directly; the && stops before
    // the index when row is -1.
    m_compare->setEnabled(row >= 0 && m_canCompare[size_t(row)]);
}

} // namespace cm
