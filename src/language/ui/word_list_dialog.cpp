/*
 * Builds the results dialog for a word search: a result list, an edit box, an insert-all button,
 * OK and Close. Clicking a result copies its text into the box. The insert button sets the insert
 * flag and accepts, but only when the list has items; OK accepts without the flag and Close
 * rejects, so a caller tells the three outcomes apart by the exec result together with
 * insertRequested.
 */
#include "language/ui/word_list_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace cm {

TAnagramsForm::TAnagramsForm(const QString& caption, const QString& insertCaption, const QStringList& results,
                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TAnagramsForm"));
    setWindowTitle(caption);
    auto* label = new QLabel(tr("&Results:"), this);
    A = new QListWidget(this);
    A->setObjectName(QStringLiteral("A"));
    A->addItems(results);
    // The buddy makes the label's &R shortcut move focus to the list.
    label->setBuddy(A);
    E = new QLineEdit(this);
    E->setObjectName(QStringLiteral("E"));
    AllBtn = new QPushButton(insertCaption, this);
    OKBtn = new QPushButton(tr("OK"), this);
    CloseBtn = new QPushButton(tr("Close"), this);
    AllBtn->setObjectName(QStringLiteral("AllBtn"));
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    OKBtn->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(A, 1);
    layout->addWidget(E);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AllBtn);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CloseBtn);
    layout->addLayout(buttons);
    resize(300, 320);

    connect(A, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { E->setText(item->text()); });
    connect(AllBtn, &QPushButton::clicked, this, [this] {
        // With an empty list the click does nothing, so insertRequested stays false and the dialog
        // stays open.
        if (A->count() == 0)
            return;
        m_insert = true;
        accept();
    });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace cm
