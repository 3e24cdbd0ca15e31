/*
 * Builds the Convert File dialog from two lists of the same character sets, and runs the whole
 * command. convert takes the range, shows the dialog modally and passes the chosen sets to
 * HexDocument::ConvertRange. OK stays disabled until canAccept holds, and this is checked again on
 * every row change in either list.
 */
#include "hex/ui/convert_dialog.h"

#include "hex/ui/hex_edit.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace cm {

ConvertDialog::ConvertDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Convert File"));
    m_from = new QListWidget(this);
    m_to = new QListWidget(this);
    // Both lists get the same items in enum order, so fromSet and toSet cast a row straight to
    // TTranslationType.
    for (QListWidget* list : {m_from, m_to})
        for (int t = ttAnsi; t <= ttEBCDIC; ++t)
            list->addItem(translationDialogText(TTranslationType(t)));
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    auto* fromLabel = new QLabel(QStringLiteral("From :"), this);
    auto* toLabel = new QLabel(QStringLiteral("To :"), this);
    fromLabel->setBuddy(m_from);
    toLabel->setBuddy(m_to);
    auto* grid = new QGridLayout(this);
    grid->addWidget(fromLabel, 0, 0);
    grid->addWidget(toLabel, 0, 1);
    grid->addWidget(m_from, 1, 0);
    grid->addWidget(m_to, 1, 1);
    grid->addWidget(buttons, 2, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_from, &QListWidget::currentRowChanged, this, &ConvertDialog::updateOk);
    connect(m_to, &QListWidget::currentRowChanged, this, &ConvertDialog::updateOk);
}

TTranslationType ConvertDialog::fromSet() const {
    // No current row (-1) reads as row 0.
    return TTranslationType(qMax(0, m_from->currentRow()));
}

TTranslationType ConvertDialog::toSet() const {
    return TTranslationType(qMax(0, m_to->currentRow()));
}

bool ConvertDialog::canAccept() const {
    // Both lists need a current row, and the two rows must differ.
    return m_from->currentRow() >= 0 && m_to->currentRow() >= 0 && m_from->currentRow() != m_to->currentRow();
}

void ConvertDialog::updateOk() {
    m_ok->setEnabled(canAccept());
}

bool ConvertDialog::convert(HexEdit& edit, QWidget* parent) {
    HexDocument* doc = edit.document();
    const qint64 start = doc->hasSelection() ? doc->selLow() : 0;
    // The range is inclusive. With no selection it runs from 0 to DataSize() - 1, which is -1 for
    // empty data.
    const qint64 end = doc->hasSelection() ? doc->selHigh() : doc->DataSize() - 1;
    ConvertDialog dialog(parent);
    // canAccept is checked again after exec, so an accept that gets past the disabled OK button
    // still converts nothing.
    if (dialog.exec() != QDialog::Accepted || !dialog.canAccept())
        return false;
    // ConvertRange takes the target set before the source set.
    return doc->ConvertRange(start, end, dialog.toSet(), dialog.fromSet());
}

} // namespace cm
