/*
 * Builds the spelling dialog and drives a SpellerSession through it. run binds the session, hides
 * Add when the session cannot add, and shows the first word. Skip, Change and Add each call the
 * matching session method and hand its result to follow, which either shows the next word with its
 * context or accepts the dialog when none is left. Skip All accepts and Cancel rejects, so run
 * returns true unless the dialog was rejected. The session pointer is set only for the length of
 * run.
 */
#include "language/ui/speller_dialog.h"

#include "platform/highlight/lexer_adapter.h"

#include <Qsci/qsciscintilla.h>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cm {

TjanSpellerF::TjanSpellerF(const QString& language, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TjanSpellerF"));
    setWindowTitle(tr("Spelling Checker"));
    txtspell = new QLineEdit(this);
    txtspell->setObjectName(QStringLiteral("txtspell"));
    lblContext = new QsciScintilla(this);
    lblContext->setObjectName(QStringLiteral("lblContext"));
    lblContext->setReadOnly(true);
    lblContext->setUtf8(true);
    lblContext->setMarginWidth(1, 0);
    lblContext->setWrapMode(QsciScintilla::WrapWord);
    lblContext->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblContext->setMinimumWidth(320);
    // Four text lines plus a small margin; word wrap and no horizontal scroll bar keep the context
    // inside that height.
    lblContext->setFixedHeight(fontMetrics().height() * 4 + 8);
    // With no adapter for the language the context is shown without highlighting.
    if (QsciLexer* lexer = createLexerAdapter(language, lblContext))
        lblContext->setLexer(lexer);

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Auto-default off keeps a focused button from taking Enter, so Enter in the edit box goes
        // to Change, the one default set below.
        b->setAutoDefault(false);
        return b;
    };
    btnSkip = button("btnSkip", tr("Skip"));
    btnchange = button("btnchange", tr("Change"));
    btnAdd = button("btnAdd", tr("Add"));
    btnskipall = button("btnskipall", tr("Skip All"));
    btncancel = button("btncancel", tr("Cancel"));
    btnchange->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(txtspell, 0, 0);
    grid->addWidget(lblContext, 1, 0, 4, 1, Qt::AlignTop);
    grid->addWidget(btnSkip, 0, 1);
    grid->addWidget(btnchange, 1, 1);
    grid->addWidget(btnAdd, 2, 1);
    grid->addWidget(btnskipall, 3, 1);
    grid->addWidget(btncancel, 4, 1);
    grid->setRowStretch(5, 1);

    connect(btnSkip, &QPushButton::clicked, this, [this] {
        txtspell->clear();
        follow(m_session->skip());
    });
    // An empty box is ignored rather than sent as the replacement, and the dialog stays on the
    // current word.
    connect(btnchange, &QPushButton::clicked, this, [this] {
        if (!txtspell->text().isEmpty())
            follow(m_session->change(txtspell->text()));
    });
    connect(btnAdd, &QPushButton::clicked, this, [this] {
        if (!txtspell->text().isEmpty())
            follow(m_session->add(txtspell->text()));
    });
    // Skip All ends the check as finished rather than cancelled, so run returns true.
    connect(btnskipall, &QPushButton::clicked, this, &QDialog::accept);
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TjanSpellerF::follow(bool hasWord) {
    if (!hasWord) {
        accept();
        return;
    }
    const QString word = m_session->word();
    txtspell->setText(word);
    lblContext->setText(m_session->context());
    lblContext->setSelection(0, 0, 0, int(word.size()));
    // Focus plus select-all lets the user type a replacement over the word straight away.
    txtspell->setFocus();
    txtspell->selectAll();
}

bool TjanSpellerF::run(SpellerSession& session) {
    m_session = &session;
    btnAdd->setVisible(session.canAdd());
    follow(session.hasWord());
    const bool ok = exec() == Accepted;
    // Cleared after exec so no session pointer outlives the call; the button handlers only run
    // during exec.
    m_session = nullptr;
    return ok;
}

} // namespace cm
