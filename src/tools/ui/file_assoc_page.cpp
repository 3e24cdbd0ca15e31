/*
 * Builds the association page: a list of current associations from RegFiles, an editable combo of
 * extensions with a description field, and four buttons. Each button handler calls RegFiles to
 * register or unregister extensions and collects any error texts. It then rebuilds the list with
 * refreshList and shows all errors in one message box. Clicking a list entry copies its extension
 * and description back into the edit fields by parsing the entry text. Construction repoints the
 * open command before the list is first filled.
 */
#include "tools/ui/file_assoc_page.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

namespace cm {

FileAssociationsPage::FileAssociationsPage(const QStringList& extensions, const QString& program,
                                           const XdgFolders& folders, IniFile& registry, QWidget* parent)
    : QWidget(parent), m_program(program), m_files(program, folders, registry) {
    setObjectName(QStringLiteral("FileAssociationsSheet"));
    lstAsso = new QListWidget(this);
    lstAsso->setObjectName(QStringLiteral("lstAsso"));
    lstAsso->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cboExts = new QComboBox(this);
    cboExts->setObjectName(QStringLiteral("cboExts"));
    cboExts->setEditable(true);
    // Typed text is not inserted on Enter; extensionLeft adds it itself, only after checking it is
    // not already listed.
    cboExts->setInsertPolicy(QComboBox::NoInsert);
    cboExts->addItems(extensions);
    // Starts blank so no extension is preselected.
    cboExts->setCurrentText(QString());
    edtExtDesc = new QLineEdit(this);
    edtExtDesc->setObjectName(QStringLiteral("edtExtDesc"));
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    btnAddExt = button("btnAddExt", tr("Add"));
    btnDelExt = button("btnDelExt", tr("Delete"));
    btnRestoreAllExts = button("btnRestoreAllExts", tr("Restore all"));
    btnRegAll = button("btnRegAll", tr("Register all"));

    auto* assoLabel = new QLabel(tr("&Associations:"), this);
    assoLabel->setBuddy(lstAsso);
    auto* grid = new QGridLayout(this);
    grid->addWidget(assoLabel, 0, 0, 1, 2);
    grid->addWidget(lstAsso, 1, 0, 1, 2);
    grid->addWidget(new QLabel(tr("File Extension:"), this), 2, 0);
    grid->addWidget(cboExts, 2, 1);
    grid->addWidget(new QLabel(tr("Description:"), this), 3, 0);
    grid->addWidget(edtExtDesc, 3, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnAddExt, btnDelExt, btnRestoreAllExts, btnRegAll})
        buttons->addWidget(b);
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(lstAsso, &QListWidget::itemClicked, this, &FileAssociationsPage::entryClicked);
    connect(cboExts->lineEdit(), &QLineEdit::editingFinished, this, &FileAssociationsPage::extensionLeft);
    connect(btnAddExt, &QPushButton::clicked, this, &FileAssociationsPage::addExtension);
    connect(btnRegAll, &QPushButton::clicked, this, &FileAssociationsPage::registerAll);
    connect(btnDelExt, &QPushButton::clicked, this, &FileAssociationsPage::deleteSelected);
    connect(btnRestoreAllExts, &QPushButton::clicked, this, &FileAssociationsPage::restoreAll);

    // A moved program: our entry is made to run this one.
    QString error;
    // A failure here is only reported; the page still builds and the list still loads.
    if (!m_files.RepointOpenCommand(&error))
        report({error});
    refreshList();
}

void FileAssociationsPage::refreshList() {
    lstAsso->clear();
    for (const AssociationEntry& e : m_files.associations())
        lstAsso->addItem(e.text());
    // Reset because the rows may now hold different entries, so the next click on any row must
    // refill the fields.
    m_lastRow = -1;
}

void FileAssociationsPage::entryClicked() {
    const int row = lstAsso->currentRow();
    // Ignoring a repeat click on the same row keeps edits typed into the fields after the first
    // click.
    if (row < 0 || row == m_lastRow)
        return;
    m_lastRow = row;
    const QString text = lstAsso->item(row)->text();
    // The entry text is the extension, '<', the description and one closing character: "txt<Text
    // file>" gives lt 3, left "txt", and mid(4, 14-3-2 = 9) = "Text file".
    const qsizetype lt = text.indexOf(u'<');
    cboExts->setCurrentText(text.left(lt));
    edtExtDesc->setText(text.mid(lt + 1, text.size() - lt - 2));
}

void FileAssociationsPage::extensionLeft() {
    const QString ext = cboExts->currentText();
    edtExtDesc->setText(m_files.FileTypeDescription(ext));
    // MatchFixedString compares without case, so "TXT" is not added when "txt" is already listed.
    if (!ext.isEmpty() && cboExts->findText(ext, Qt::MatchFixedString) < 0)
        cboExts->addItem(ext);
}

void FileAssociationsPage::report(const QStringList& errors) {
    if (!errors.isEmpty())
        QMessageBox::information(this, QStringLiteral("Calamint"), errors.join(QLatin1Char('\n')));
}

void FileAssociationsPage::addExtension() {
    // Trimmed, so input of only spaces does nothing.
    const QString ext = cboExts->currentText().trimmed();
    if (ext.isEmpty())
        return;
    QString error;
    // Only the Failed result is reported; the list is refreshed whatever the result.
    if (m_files.RegisterExtension(ext, edtExtDesc->text(), &error) == RegFiles::Result::Failed)
        report({error});
    refreshList();
}

void FileAssociationsPage::registerAll() {
    QStringList errors;
    const QString ours = QFileInfo(m_program).fileName();
    for (int i = 0; i < cboExts->count(); ++i) {
        const QString ext = cboExts->itemText(i);
        // Compares only file names, so an extension whose program has our file name in any folder
        // counts as already ours and is skipped.
        if (QFileInfo(m_files.GetAssociation(ext).program).fileName() == ours)
            continue;
        QString error;
        if (m_files.RegisterExtension(ext, m_files.FileTypeDescription(ext), &error) == RegFiles::Result::Failed)
            errors << error;
    }
    refreshList();
    report(errors);
}

void FileAssociationsPage::deleteSelected() {
    QStringList errors;
    for (QListWidgetItem* item : lstAsso->selectedItems()) {
        QString error;
        // The part before the first '<' is the extension; a failure that left the error text empty
        // adds nothing to the message.
        if (!m_files.UnregisterExtension(item->text().section(u'<', 0, 0), &error) && !error.isEmpty())
            errors << error;
    }
    refreshList();
    report(errors);
}

void FileAssociationsPage::restoreAll() {
    QStringList errors;
    for (int i = 0; i < lstAsso->count(); ++i) {
        QString error;
        // Unlike deleteSelected, this walks every listed row, selected or not.
        if (!m_files.UnregisterExtension(lstAsso->item(i)->text().section(u'<', 0, 0), &error) && !error.isEmpty())
            errors << error;
    }
    refreshList();
    report(errors);
}

} // namespace cm
