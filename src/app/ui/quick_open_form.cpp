/*
 * Builds the Quick Open dialog: a read-only Current Path field, the FName edit, and Open, Browse
 * and Close buttons. Browse runs the callback given to the constructor and copies a non-empty
 * result into FName. Open accepts the dialog, after which the caller reads fileToOpen.
 */
#include "app/ui/quick_open_form.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cm {

TQuickOpenForm::TQuickOpenForm(QWidget* parent, std::function<QString()> browse)
    : QDialog(parent), m_browse(std::move(browse)) {
    setObjectName(QStringLiteral("QuickOpenForm"));
    setWindowTitle(tr("Quick Open"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* path = new QLineEdit(this);
    path->setObjectName(QStringLiteral("CurrentPath"));
    path->setReadOnly(true);
    form->addRow(tr("Current Path:"), path);
    FName = new QLineEdit(this);
    FName->setObjectName(QStringLiteral("FName"));
    FName->setMinimumWidth(360);
    form->addRow(tr("Filename:"), FName);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* open = buttons->addButton(tr("Open"), QDialogButtonBox::AcceptRole);
    open->setDefault(true);
    QPushButton* browseButton = buttons->addButton(tr("Browse"), QDialogButtonBox::ActionRole);
    buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browseButton, &QPushButton::clicked, this, [this] {
        // An empty callback or an empty result leaves the typed name unchanged.
        const QString chosen = m_browse ? m_browse() : QString();
        if (!chosen.isEmpty())
            FName->setText(chosen);
    });
    FName->setFocus();
}

QString TQuickOpenForm::fileToOpen() const {
    const QString name = FName->text();
    // An empty name is returned empty, and any name containing a slash is returned as typed. For
    // example, "notes.txt" becomes the current folder joined with notes.txt, while "src/notes.txt"
    // comes back unchanged.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return name;
    return QDir::current().filePath(name);
}

} // namespace cm
