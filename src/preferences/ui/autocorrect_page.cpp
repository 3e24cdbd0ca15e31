/*
 * Builds the Auto Correct page over an AutoCorrectEngine. Five check boxes mirror the engine's
 * options, and a two-column tree lists its replace/with pairs. The check boxes reach the engine
 * only when apply runs. Add, Edit and Delete write the engine's item list at once, and refill then
 * rebuilds the tree from it, so the tree rows keep the engine's item order. Edit and Delete find
 * their pair by the selected row's index, which relies on that order, and every new or changed
 * pair must pass acceptable before it is stored.
 */
#include "preferences/ui/autocorrect_page.h"

#include "preferences/ui/pref_prompts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cm {

namespace {
// Shown by edit and remove when no row is selected or the row falls outside the engine's list.
const QString NoSelection = QStringLiteral("Please select an item before executing this command!");

// The parent is the options group box, so each box sits inside the group that the layout below
// arranges.
QCheckBox* box(const char* name, const QString& caption, bool checked, QWidget* parent) {
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setChecked(checked);
    return b;
}
} // namespace

// With no engine passed in, the page creates one in m_own and uses it through m_engine like an
// outside engine, so that engine lives only as long as the page.
AutoCorrectPage::AutoCorrectPage(AutoCorrectEngine* engine, QWidget* parent) : QWidget(parent) {
    if (!engine) {
        m_own = std::make_unique<AutoCorrectEngine>();
        engine = m_own.get();
    }
    m_engine = engine;
    // The engine's options are read only here, for the initial check states.
    const AutoCorrectOptions& o = m_engine->options;
    auto* group = new QGroupBox(tr("Auto-Correct Options"), this);
    chkEnabled = box("chkEnabled", tr("&Enabled"), o.enabled, group);
    chkIgnoreCase = box("chkIgnoreCase", tr("&Ignore case"), o.ignoreCase, group);
    chkMaintainCase = box("chkMaintainCase", tr("&Maintain case"), o.maintainCase, group);
    chkBeepOnAutoCorrect = box("chkBeepOnAutoCorrect", tr("&Beep on AutoCorrect"), o.beepOnAutoCorrect, group);
    chkAutoCorrectOnMouseDown =
        box("chkAutoCorrectOnMouseDown", tr("&AutoCorrect on MouseDown"), o.autoCorrectOnMouseDown, group);
    auto* options = new QVBoxLayout(group);
    for (QCheckBox* b : {chkEnabled, chkIgnoreCase, chkMaintainCase, chkBeepOnAutoCorrect, chkAutoCorrectOnMouseDown})
        options->addWidget(b);

    // A flat two-column list whose Replace and With columns share the width.
    lbxItems = new QTreeWidget(this);
    lbxItems->setObjectName(QStringLiteral("lbxItems"));
    lbxItems->setHeaderLabels({tr("Replace:"), tr("With:")});
    lbxItems->setRootIsDecorated(false);
    lbxItems->header()->setSectionResizeMode(QHeaderView::Stretch);
    btnAdd = new QPushButton(tr("&Add"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnDelete = new QPushButton(tr("&Delete"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    EditBtn = new QPushButton(tr("&Edit"), this);
    EditBtn->setObjectName(QStringLiteral("EditBtn"));
    connect(btnAdd, &QPushButton::clicked, this, &AutoCorrectPage::add);
    connect(EditBtn, &QPushButton::clicked, this, &AutoCorrectPage::edit);
    connect(btnDelete, &QPushButton::clicked, this, &AutoCorrectPage::remove);
    // Keeps Delete and Edit enabled only while some row is selected.
    connect(lbxItems, &QTreeWidget::itemSelectionChanged, this, &AutoCorrectPage::updateButtons);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnDelete);
    buttons->addWidget(EditBtn);
    buttons->addStretch();
    auto* list = new QHBoxLayout;
    list->addWidget(lbxItems, 1);
    list->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(list, 1);
    // Fills the tree from the engine and sets the buttons' first enabled state.
    refill();
}

// Only the five check states are copied here; the item list needs no step at OK because the
// buttons already changed it.
void AutoCorrectPage::apply() {
    AutoCorrectOptions& o = m_engine->options;
    o.enabled = chkEnabled->isChecked();
    o.ignoreCase = chkIgnoreCase->isChecked();
    o.maintainCase = chkMaintainCase->isChecked();
    o.beepOnAutoCorrect = chkBeepOnAutoCorrect->isChecked();
    o.autoCorrectOnMouseDown = chkAutoCorrectOnMouseDown->isChecked();
}

// Rebuilds every row from the engine's items in their order and selects row select only when it is
// in range. The default of -1 leaves no row current, as after Add or Delete, and updateButtons
// runs last so the buttons match the new state.
void AutoCorrectPage::refill(int select) {
    lbxItems->clear();
    for (const AutoCorrectItem& item : m_engine->items())
        lbxItems->addTopLevelItem(new QTreeWidgetItem(QStringList{item.from, item.to}));
    if (select >= 0 && select < lbxItems->topLevelItemCount())
        lbxItems->setCurrentItem(lbxItems->topLevelItem(select));
    updateButtons();
}

void AutoCorrectPage::updateButtons() {
    const bool selected = !lbxItems->selectedItems().isEmpty();
    btnDelete->setEnabled(selected);
    EditBtn->setEnabled(selected);
}

bool AutoCorrectPage::acceptable(const AutoCorrectItem& item) {
    // A ";" would split the stored list and a "," in the replacement would
    // move the split between the two texts.
    if (isValidAutoCorrectItem(item))
        return true;
    // Reports the reason itself, so callers only have to return.
    prefPrompts().error(this, tr("Error"),
                        tr("\"Replace:\" and \"With:\" cannot contain \";\" or a line break, "
                           "and \"With:\" cannot contain \",\"."));
    return false;
}

// Cancelling either prompt, or leaving either text empty, adds nothing and shows no message; a
// pair that fails acceptable is dropped after its message.
void AutoCorrectPage::add() {
    const auto from = prefPrompts().input(this, tr("Add..."), tr("Replace:"), {});
    if (!from)
        return;
    const auto to = prefPrompts().input(this, tr("Add..."), tr("With:"), {});
    if (!to || from->isEmpty() || to->isEmpty())
        return;
    const AutoCorrectItem item{*from, *to};
    if (!acceptable(item))
        return;
    // The engine stores the pair, and the rebuilt tree has no row selected.
    m_engine->addItem(item);
    refill();
}

void AutoCorrectPage::edit() {
    // A current item counts only while it is also selected; a current but deselected row gives -1
    // and the no-selection message.
    const int row = lbxItems->currentItem() && lbxItems->currentItem()->isSelected()
                        ? lbxItems->indexOfTopLevelItem(lbxItems->currentItem())
                        : -1;
    // Guards the index into the engine's items in case the tree and the list differ in length.
    if (row < 0 || row >= int(m_engine->items().size())) {
        prefPrompts().error(this, tr("Error"), NoSelection);
        return;
    }
    // Works on a copy, so a cancelled or refused edit leaves the engine unchanged.
    AutoCorrectItem item = m_engine->items()[size_t(row)];
    const auto from = prefPrompts().input(this, tr("Edit..."), tr("Replace:"), item.from);
    if (!from)
        return;
    item.from = *from;
    // Cancelling the second prompt keeps the old replacement but still stores the new Replace
    // text; unlike add, empty texts are not refused here.
    if (const auto to = prefPrompts().input(this, tr("Edit..."), tr("With:"), item.to))
        item.to = *to;
    if (!acceptable(item))
        return;
    // The engine receives the whole list back through setItems, and refill(row) selects the edited
    // row again.
    std::vector<AutoCorrectItem> items = m_engine->items();
    items[size_t(row)] = item;
    m_engine->setItems(std::move(items));
    refill(row);
}

// Uses the same selection rule as edit, erases that row from a copy of the list and hands the copy
// to the engine, leaving no row selected.
void AutoCorrectPage::remove() {
    const int row = lbxItems->currentItem() && lbxItems->currentItem()->isSelected()
                        ? lbxItems->indexOfTopLevelItem(lbxItems->currentItem())
                        : -1;
    if (row < 0 || row >= int(m_engine->items().size())) {
        prefPrompts().error(this, tr("Error"), NoSelection);
        return;
    }
    std::vector<AutoCorrectItem> items = m_engine->items();
    items.erase(items.begin() + row);
    m_engine->setItems(std::move(items));
    refill();
}

} // namespace cm
