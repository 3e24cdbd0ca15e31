/*
 * A dialog that edits the Favorites object it is given directly and mirrors its entries in a list
 * widget. The constructor builds the widgets, wires each button to a lambda or member slot and
 * fills the list once through reload(). After that, addEntry and removeSelected change the
 * favourites and the widget rows together, and FListClick ties the label and the Open button to
 * the first selected row.
 */
#include "workspace/ui/favorite_form.h"

#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "workspace/core/favorites.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace cm {

FavoriteForm::FavoriteForm(Favorites& favorites, FeatureHost& host, QWidget* parent)
    : QDialog(parent), m_favorites(favorites), m_host(host) {
    setObjectName(QStringLiteral("FavoriteForm"));
    setWindowTitle(QStringLiteral("Favorite Files"));
    FList = new QListWidget(this);
    FList->setObjectName(QStringLiteral("FList"));
    // Several rows may be selected: Remove acts on all of them, Open on the current row.
    FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Sel = new QLabel(QStringLiteral("No file selected"), this);
    Sel->setObjectName(QStringLiteral("Sel"));
    Sel->setFrameShape(QFrame::Panel);
    Sel->setFrameShadow(QFrame::Sunken);
    // Each button's object name is the same text as its member name.
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    OpenBtn = button("OpenBtn", QStringLiteral("&Open"));
    AddBtn = button("AddBtn", QStringLiteral("&Add File..."));
    AddDirBtn = button("AddDirBtn", QStringLiteral("Add &Directory..."));
    ActiveBtn = button("ActiveBtn", QStringLiteral("+ Active File"));
    AllBtn = button("AllBtn", QStringLiteral("+ All Opened"));
    RemoveBtn = button("RemoveBtn", QStringLiteral("&Remove File"));
    CloseBtn = button("CloseBtn", QStringLiteral("&Close"));
    // Stays disabled until a selected row names an existing regular file.
    OpenBtn->setEnabled(false);

    auto* label = new QLabel(QStringLiteral("&Files:"), this);
    label->setBuddy(FList);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {OpenBtn, AddBtn, AddDirBtn, ActiveBtn, AllBtn, RemoveBtn})
        side->addWidget(b);
    side->addStretch();
    side->addWidget(CloseBtn);
    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(FList, 1, 0);
    grid->addLayout(side, 1, 1);
    grid->addWidget(Sel, 2, 0, 1, 2);
    resize(560, 360);

    connect(FList, &QListWidget::itemSelectionChanged, this, &FavoriteForm::FListClick);
    connect(FList, &QListWidget::itemDoubleClicked, this, &FavoriteForm::FListDblClick);
    connect(OpenBtn, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = FList->currentItem())
            m_host.openFile(item->text());
    });
    connect(AddBtn, &QPushButton::clicked, this, [this] {
        const QString file =
            QFileDialog::getOpenFileName(this, QStringLiteral("Add File"), QString(), QStringLiteral("All files (*)"));
        if (!file.isEmpty())
            addEntry(file, false);
    });
    connect(AddDirBtn, &QPushButton::clicked, this, [this] {
        const QString dir = QFileDialog::getExistingDirectory(this);
        if (!dir.isEmpty())
            addEntry(dir, true);
    });
    connect(ActiveBtn, &QPushButton::clicked, this, [this] {
        DocumentWindow* document = m_host.activeDocument();
        // Untitled documents have no file name to add, so they are skipped.
        if (document && !document->isUntitled())
            addEntry(document->fileName(), false);
    });
    connect(AllBtn, &QPushButton::clicked, this, [this] {
        for (DocumentWindow* document : m_host.documents())
            if (!document->isUntitled())
                addEntry(document->fileName(), false);
    });
    connect(RemoveBtn, &QPushButton::clicked, this, &FavoriteForm::removeSelected);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    // The rows are filled from the favourites' entries after the signals are connected.
    reload();
}

void FavoriteForm::reload() {
    FList->clear();
    FList->addItems(m_favorites.entries());
}

// The widget gets a row only when add() returns true.
void FavoriteForm::addEntry(const QString& path, bool folder) {
    // Write failures are dropped: the list keeps the entry.
    if (m_favorites.add(path, folder))
        FList->addItem(path);
}

void FavoriteForm::removeSelected() {
    const QList<QListWidgetItem*> selected = FList->selectedItems();
    if (selected.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Warning"), QStringLiteral("Choose a file to remove!"));
        return;
    }
    for (QListWidgetItem* item : selected) {
        // Each entry is removed from the favourites by its text before its row is deleted;
        // deleting the item also takes it out of the widget.
        m_favorites.remove(item->text());
        delete item;
    }
    // Row 0 becomes current if any rows remain; FListClick then updates the label and button, and
    // disables Open when the list is empty.
    if (FList->count() > 0)
        FList->setCurrentRow(0);
    FListClick();
}

void FavoriteForm::FListClick() {
    const QList<QListWidgetItem*> selected = FList->selectedItems();
    if (selected.isEmpty()) {
        OpenBtn->setEnabled(false);
        return;
    }
    // Only the first selected row sets the label; a folder or a missing path leaves Open disabled.
    const QString path = selected.front()->text();
    Sel->setText(path);
    OpenBtn->setEnabled(QFileInfo(path).isFile());
}

void FavoriteForm::FListDblClick() {
    for (QListWidgetItem* item : FList->selectedItems()) {
        // Opens the first selected row that is a regular file and ignores the rest, so folders are
        // passed over without a message.
        if (QFileInfo(item->text()).isFile()) {
            m_host.openFile(item->text());
            return;
        }
    }
}

} // namespace cm
