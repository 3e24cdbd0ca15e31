/*
 * A settings dialog that edits the project's text directly: the directory value, the group list
 * and the file lists of the project and its groups. A combo box picks the list shown. "Files" at
 * index 0 stands for the project's own list, and each later item is a group; GroupsChange reloads
 * the list widget from the project for the chosen name. Every file change in the widget is written
 * back as the whole shown list through writeGroupFiles, so while the dialog is open the widget's
 * rows are what gets stored.
 */
#include "workspace/ui/proj_form.h"

#include "platform/files/file_paths.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "workspace/core/project.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace cm {

ProjForm::ProjForm(Project& project, FeatureHost& host, QWidget* parent)
    : QDialog(parent), m_project(project), m_host(host) {
    setObjectName(QStringLiteral("ProjForm"));
    // The title shows only the project's file name, without its folder.
    setWindowTitle(QStringLiteral("Project Files/Settings") + QStringLiteral(" - ") +
                   QFileInfo(project.fileName()).fileName());
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    Groups = new QComboBox(this);
    Groups->setObjectName(QStringLiteral("Groups"));
    PDir = new QLineEdit(project.directory(), this);
    PDir->setObjectName(QStringLiteral("PDir"));
    BrowseBtn = button("BrowseBtn", QStringLiteral("&Browse"));
    NewBtn = button("NewBtn", QStringLiteral("&New Group"));
    DeleteBtn = button("DeleteBtn", QStringLiteral("&Delete Group"));
    EditBtn = button("EditBtn", QStringLiteral("&Edit Group"));
    FList = new QListWidget(this);
    FList->setObjectName(QStringLiteral("FList"));
    FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ActiveBtn = button("ActiveBtn", QStringLiteral("+ Active File"));
    AllBtn = button("AllBtn", QStringLiteral("+ All Opened"));
    RemoveBtn = button("RemoveBtn", QStringLiteral("&Remove File"));
    OpenBtn = button("OpenBtn", QStringLiteral("&Open"));
    CloseBtn = button("CloseBtn", QStringLiteral("&Close"));
    Sel = new QLabel(QStringLiteral("No file selected"), this);
    Sel->setObjectName(QStringLiteral("Sel"));
    Sel->setFrameShape(QFrame::Panel);
    Sel->setFrameShadow(QFrame::Sunken);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Project directory:"), this), 0, 0);
    grid->addWidget(PDir, 0, 1);
    grid->addWidget(BrowseBtn, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Group:"), this), 1, 0);
    grid->addWidget(Groups, 1, 1);
    auto* groupButtons = new QHBoxLayout;
    groupButtons->addWidget(NewBtn);
    groupButtons->addWidget(EditBtn);
    groupButtons->addWidget(DeleteBtn);
    grid->addLayout(groupButtons, 2, 1);
    grid->addWidget(FList, 3, 0, 1, 2);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {ActiveBtn, AllBtn, RemoveBtn, OpenBtn})
        side->addWidget(b);
    side->addStretch();
    side->addWidget(CloseBtn);
    grid->addLayout(side, 3, 2);
    grid->addWidget(Sel, 4, 0, 1, 3);
    resize(620, 420);

    // Index 0 is always "Files"; the group buttons test for an index above 0 to keep it from being
    // renamed or deleted.
    Groups->addItem(QStringLiteral("Files"));
    Groups->addItems(project.groups());
    // Connected after the items are added, so filling the combo calls no GroupsChange; the call at
    // the end of the constructor does the first fill.
    connect(Groups, &QComboBox::currentIndexChanged, this, &ProjForm::GroupsChange);
    // Each keystroke writes the Project section's Directory value, an empty field included.
    connect(PDir, &QLineEdit::textChanged, this, [this](const QString& text) { m_project.setDirectory(text); });
    connect(BrowseBtn, &QPushButton::clicked, this, [this] {
        // The folder dialog starts in the typed folder only when it exists as a directory.
        const QString start = QFileInfo(PDir->text()).isDir() ? PDir->text() : QString();
        const QString dir = QFileDialog::getExistingDirectory(this, QString(), start);
        if (!dir.isEmpty())
            PDir->setText(dir);
    });
    connect(NewBtn, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString name =
            QInputDialog::getText(this, QStringLiteral("New Group"), QStringLiteral("Enter new group name:"),
                                  QLineEdit::Normal, QString(), &ok);
        if (ok && !name.isEmpty())
            newGroup(name);
    });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] {
        if (Groups->currentIndex() <= 0)
            return;
        m_project.deleteGroup(Groups->currentText());
        // Removing the current item changes the index, and setCurrentIndex(0) then shows the
        // project's own list.
        Groups->removeItem(Groups->currentIndex());
        Groups->setCurrentIndex(0);
    });
    connect(EditBtn, &QPushButton::clicked, this, [this] {
        if (Groups->currentIndex() <= 0)
            return;
        bool ok = false;
        const QString name =
            QInputDialog::getText(this, QStringLiteral("Edit Group"), QStringLiteral("Enter new group name:"),
                                  QLineEdit::Normal, Groups->currentText(), &ok);
        if (ok && !name.isEmpty())
            editGroup(name);
    });
    connect(ActiveBtn, &QPushButton::clicked, this, [this] {
        DocumentWindow* document = m_host.activeDocument();
        // Untitled documents have no file name and are skipped.
        if (document && !document->isUntitled())
            addFiles({document->fileName()});
    });
    connect(AllBtn, &QPushButton::clicked, this, [this] {
        QStringList files;
        for (DocumentWindow* document : m_host.documents())
            if (!document->isUntitled())
                files << document->fileName();
        addFiles(files);
    });
    connect(RemoveBtn, &QPushButton::clicked, this, &ProjForm::removeSelected);
    connect(FList, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = FList->selectedItems();
        // With nothing selected, the label keeps its last text.
        if (!selected.isEmpty())
            Sel->setText(selected.front()->text());
    });
    connect(OpenBtn, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = FList->currentItem())
            m_host.openFile(item->text());
    });
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    GroupsChange();
}

void ProjForm::GroupsChange() {
    FList->clear();
    // At index 0 this reads the "Files" section, because groupFiles takes the combo text as a
    // section name.
    FList->addItems(m_project.groupFiles(Groups->currentText()));
    const bool group = Groups->currentIndex() > 0;
    DeleteBtn->setEnabled(group);
    EditBtn->setEnabled(group);
}

// The widget's rows in display order, as passed to setGroupFiles and renameGroup.
QStringList ProjForm::listed() const {
    QStringList out;
    for (int i = 0; i < FList->count(); ++i)
        out << FList->item(i)->text();
    return out;
}

void ProjForm::badName() {
    QMessageBox::warning(
        this, QStringLiteral("Warning"),
        QStringLiteral("Group already exists or you used a reserved name (either Project, Files or Opened)!"));
}

void ProjForm::newGroup(const QString& name) {
    // addGroup refuses reserved and existing names regardless of case, and then nothing is added
    // to the combo.
    if (!m_project.addGroup(name))
        return badName();
    Groups->addItem(name);
    // Selecting the new item fires GroupsChange, which shows the new group's empty list.
    Groups->setCurrentIndex(Groups->count() - 1);
}

void ProjForm::editGroup(const QString& name) {
    // The shown rows are passed along so the renamed group keeps its files.
    if (!m_project.renameGroup(Groups->currentText(), name, listed()))
        return badName();
    Groups->setItemText(Groups->currentIndex(), name);
    // Reloads the rows from the project under the new name.
    GroupsChange();
}

void ProjForm::writeGroupFiles() {
    m_project.setGroupFiles(Groups->currentText(), listed());
}

void ProjForm::addFiles(const QStringList& files) {
    bool changed = false;
    for (const QString& file : files) {
        bool present = false;
        // listed() is read afresh for each file, so a file given twice, or one that matches a row
        // added earlier in the loop by samePath, goes in only once.
        for (const QString& f : listed())
            present = present || samePath(f, file);
        if (!present) {
            FList->addItem(file);
            changed = true;
        }
    }
    // Nothing is written when every file was already listed.
    if (changed)
        writeGroupFiles();
}

void ProjForm::removeSelected() {
    const QList<QListWidgetItem*> selected = FList->selectedItems();
    if (selected.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Warning"), QStringLiteral("Choose a file to remove!"));
        return;
    }
    // Deleting the items takes them out of the widget before the remaining rows are written back.
    qDeleteAll(selected);
    writeGroupFiles();
    if (FList->count() > 0)
        FList->setCurrentRow(0);
}

} // namespace cm
