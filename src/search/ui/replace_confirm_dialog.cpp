/*
 * Asks whether to replace one occurrence, with four buttons. Each button ends the dialog through
 * done() with its own result code, and ask() maps that code to a ReplaceAction. Closing the window
 * any other way gives Rejected, which maps to Cancel.
 */
#include "search/ui/replace_confirm_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace cm {

TConfirmReplaceDialog::TConfirmReplaceDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ConfirmReplaceDialog"));
    setWindowTitle(tr("Confirm replace"));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    m_confirmation = new QLabel(this);
    m_confirmation->setObjectName(QStringLiteral("lblConfirmation"));
    m_confirmation->setWordWrap(true);
    m_confirmation->setTextFormat(Qt::PlainText); // the search text is shown as typed
    m_confirmation->setMinimumSize(261, 44);
    m_confirmation->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Auto-default is off on each button, so only Yes, made default below, answers Enter.
    auto button = [&](const char* name, const QString& caption, int result) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        buttons->addWidget(b);
        return b;
    };
    button("btnReplace", tr("&Yes"), Yes)->setDefault(true);
    button("btnSkip", tr("&No"), No);
    // Cancel uses Rejected, the same code as Escape or closing the window.
    button("btnCancel", tr("Cancel"), QDialog::Rejected);
    button("btnReplaceAll", tr("Yes to &all"), YesToAll);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(m_confirmation, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // Fixed at the layout's size, but no smaller than 328 by 98.
    setFixedSize(sizeHint().expandedTo(QSize(328, 98)));
}

void TConfirmReplaceDialog::setQuestion(const QString& searchText) {
    m_confirmation->setText(tr("Replace this occurence of \"%1\"?").arg(searchText));
}

QString TConfirmReplaceDialog::question() const {
    return m_confirmation->text();
}

ReplaceAction TConfirmReplaceDialog::ask() {
    switch (exec()) {
    case Yes:
        return ReplaceAction::Replace;
    case No:
        return ReplaceAction::Skip;
    case YesToAll:
        return ReplaceAction::ReplaceAll;
    // Covers Rejected and any other code from exec().
    default:
        return ReplaceAction::Cancel;
    }
}

} // namespace cm
