/*
 * Shows the Hunspell check's unknown word with the speller's suggestions and steps the session on
 * each button press. run stores the session, shows the first word and blocks in exec; Ignore and
 * Change ask the session for the next word, and follow either refreshes the fields or closes the
 * dialog with accept when no word is left. Cancel rejects, leaving the session with whatever
 * changes were made before it.
 */
#include "language/ui/check_dialog.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace cm {

SpellCheckDialog::SpellCheckDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SpellCheckDialog"));
    setWindowTitle(tr("Spell Check"));
    setFixedSize(235, 260);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(11);
    setFont(font);

    WordEdit = new QLineEdit(this);
    WordEdit->setObjectName(QStringLiteral("WordEdit"));
    SuggestionList = new QListWidget(this);
    SuggestionList->setObjectName(QStringLiteral("SuggestionList"));
    IgnoreBtn = new QPushButton(tr("Ignore"), this);
    ChangeBtn = new QPushButton(tr("Change"), this);
    CancelBtn = new QPushButton(tr("Cancel"), this);
    IgnoreBtn->setObjectName(QStringLiteral("IgnoreBtn"));
    ChangeBtn->setObjectName(QStringLiteral("ChangeBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    ChangeBtn->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Unknown Word:"), this));
    layout->addWidget(WordEdit);
    layout->addWidget(new QLabel(tr("Suggested Words:"), this));
    layout->addWidget(SuggestionList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(IgnoreBtn);
    buttons->addWidget(ChangeBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    // A click or a double click on a suggestion copies it into the edit box, which Change then
    // uses.
    auto copy = [this](QListWidgetItem* item) {
        if (item)
            WordEdit->setText(item->text());
    };
    connect(SuggestionList, &QListWidget::itemClicked, this, copy);
    connect(SuggestionList, &QListWidget::itemDoubleClicked, this, copy);
    connect(IgnoreBtn, &QPushButton::clicked, this, [this] { follow(m_session->ignore()); });
    // Change sends the edit box text as it stands, so a hand-typed replacement works as well as a
    // chosen suggestion.
    connect(ChangeBtn, &QPushButton::clicked, this, [this] { follow(m_session->change(WordEdit->text())); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// false from the session means no unknown word is left, and the dialog then closes as accepted.
void SpellCheckDialog::follow(bool hasWord) {
    if (!hasWord) {
        accept();
        return;
    }
    WordEdit->setText(m_session->word());
    SuggestionList->clear();
    SuggestionList->addItems(m_session->suggestions());
    WordEdit->setFocus();
}

// m_session is valid only while exec runs; follow(true) fills the fields for the word the session
// already holds.
void SpellCheckDialog::run(CheckAllTextSession& session) {
    m_session = &session;
    follow(true);
    exec();
    m_session = nullptr;
}

} // namespace cm
