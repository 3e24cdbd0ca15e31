/*
 * Builds the Find and Replace dialogs in code. Replace reuses the Find constructor with
 * withReplace set, which adds the replacement row, and extends storage binding and history updates
 * through virtual overrides. Texts sit in editable combo boxes whose item lists are the histories;
 * on OK a regex pattern is checked, then each text moves to the top of its list. bindStorage maps
 * each control and the dialog's position to a named FormStorage key through getter and setter
 * lambdas.
 */
#include "search/ui/find_dialog.h"

#include "platform/editor/regex_search.h"
#include "platform/storage/form_storage.h"
#include "search/core/search_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cm {

namespace {

// Editable combo used for a text and its history.
QComboBox* historyBox(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    // NoInsert keeps Enter from adding items; the list changes only through moveToTop or
    // setComboItems.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(28);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Case matters in a search text: no completion to another entry's spelling.
    box->setCompleter(nullptr);
    return box;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Reorders the list by pushHistory with the current text, keeping that text in the edit field.
void moveToTop(QComboBox* box) {
    const QString text = box->currentText();
    setComboItems(box, pushHistory(comboItems(box), text));
    box->setEditText(text);
}

} // namespace

// Only the list items; the edit text is not included.
QStringList comboItems(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// clear() also wipes the edit text, so it is saved first and restored after the new items are
// added.
void setComboItems(QComboBox* box, const QStringList& items) {
    const QString text = box->currentText();
    box->clear();
    box->addItems(items);
    box->setEditText(text);
}

// The public constructor builds the search-only form.
TTextSearchDialog::TTextSearchDialog(QWidget* parent) : TTextSearchDialog(parent, false) {}

TTextSearchDialog::TTextSearchDialog(QWidget* parent, bool withReplace) : QDialog(parent) {
    // The object name prefixes the position keys in bindStorage, so Find and Replace keep separate
    // positions.
    setObjectName(withReplace ? QStringLiteral("TextReplaceDialog") : QStringLiteral("TextSearchDialog"));
    setWindowTitle(withReplace ? tr("Replace text") : tr("Search Text"));
    auto* texts = new QGridLayout;
    m_searchText = historyBox(this, "cbSearchText");
    auto* searchLabel = new QLabel(tr("&Search for:"), this);
    // The buddy lets the label's mnemonic focus the combo.
    searchLabel->setBuddy(m_searchText);
    texts->addWidget(searchLabel, 0, 0);
    texts->addWidget(m_searchText, 0, 1);
    if (withReplace) {
        m_replaceText = historyBox(this, "cbReplaceText");
        auto* replaceLabel = new QLabel(tr("&Replace with:"), this);
        replaceLabel->setBuddy(m_replaceText);
        texts->addWidget(replaceLabel, 1, 0);
        texts->addWidget(m_replaceText, 1, 1);
    }
    texts->setColumnStretch(1, 1);

    auto* options = new QGroupBox(tr("Options"), this);
    m_caseSensitive = check(options, "cbSearchCaseSensitive", tr("C&ase sensitivity"));
    m_wholeWords = check(options, "cbSearchWholeWords", tr("&Whole words only"));
    m_fromCursor = check(options, "cbSearchFromCursor", tr("Search from &caret"));
    m_selectedOnly = check(options, "cbSearchSelectedOnly", tr("&Selected text only"));
    m_regularExpression = check(options, "cbRegularExpression", tr("Regular e&xpression"));
    auto* optionsLayout = new QVBoxLayout(options);
    for (QCheckBox* box : {m_caseSensitive, m_wholeWords, m_fromCursor, m_selectedOnly, m_regularExpression})
        optionsLayout->addWidget(box);

    auto* direction = new QGroupBox(tr("Direction"), this);
    direction->setObjectName(QStringLiteral("rgSearchDirection"));
    m_forward = new QRadioButton(tr("&Forward"), direction);
    m_backward = new QRadioButton(tr("&Backward"), direction);
    // Forward is the default; the pair is stored as index 0 or 1.
    m_forward->setChecked(true);
    auto* directionLayout = new QVBoxLayout(direction);
    directionLayout->addWidget(m_forward);
    directionLayout->addWidget(m_backward);
    directionLayout->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* groups = new QHBoxLayout;
    groups->addWidget(options);
    groups->addWidget(direction);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addLayout(groups);
    layout->addWidget(buttons);
    // The dialog takes its size from its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_searchText->setFocus();
}

bool TTextSearchDialog::searchBackwards() const {
    return m_backward->isChecked();
}
// The two radios share a group box, so checking one unchecks the other.
void TTextSearchDialog::setSearchBackwards(bool on) {
    (on ? m_backward : m_forward)->setChecked(true);
}
bool TTextSearchDialog::searchCaseSensitive() const {
    return m_caseSensitive->isChecked();
}
void TTextSearchDialog::setSearchCaseSensitive(bool on) {
    m_caseSensitive->setChecked(on);
}
bool TTextSearchDialog::searchFromCursor() const {
    return m_fromCursor->isChecked();
}
void TTextSearchDialog::setSearchFromCursor(bool on) {
    m_fromCursor->setChecked(on);
}
bool TTextSearchDialog::searchSelectedOnly() const {
    return m_selectedOnly->isChecked();
}
void TTextSearchDialog::setSearchSelectedOnly(bool on) {
    m_selectedOnly->setChecked(on);
}
bool TTextSearchDialog::searchWholeWords() const {
    return m_wholeWords->isChecked();
}
void TTextSearchDialog::setSearchWholeWords(bool on) {
    m_wholeWords->setChecked(on);
}
bool TTextSearchDialog::searchRegularExpression() const {
    return m_regularExpression->isChecked();
}
void TTextSearchDialog::setSearchRegularExpression(bool on) {
    m_regularExpression->setChecked(on);
}
QString TTextSearchDialog::searchText() const {
    return m_searchText->currentText();
}

void TTextSearchDialog::setSearchText(const QString& text) {
    m_searchText->setEditText(text);
    // Preset text is selected so typing replaces it.
    m_searchText->lineEdit()->selectAll();
}

QString TTextSearchDialog::searchTextHistory() const {
    return joinHistory(comboItems(m_searchText));
}
void TTextSearchDialog::setSearchTextHistory(const QString& history) {
    setComboItems(m_searchText, splitHistory(history));
}

void TTextSearchDialog::bindStorage(FormStorage& s) {
    s.bindStringList(
        QStringLiteral("cbSearchText_Items"), [this] { return comboItems(m_searchText); },
        [this](const QStringList& items) { setComboItems(m_searchText, items); });
    // 1 means backward; any other stored index reads as forward.
    s.bindInt(
        QStringLiteral("rgSearchDirection_ItemIndex"), [this] { return searchBackwards() ? 1 : 0; },
        [this](int index) { setSearchBackwards(index == 1); });
    const std::pair<const char*, QCheckBox*> checks[] = {{"cbSearchCaseSensitive_Checked", m_caseSensitive},
                                                         {"cbSearchFromCursor_Checked", m_fromCursor},
                                                         {"cbSearchSelectedOnly_Checked", m_selectedOnly},
                                                         {"cbSearchWholeWords_Checked", m_wholeWords},
                                                         {"cbRegularExpression_Checked", m_regularExpression}};
    for (const auto& [key, box] : checks)
        s.bindBool(
            QLatin1String(key), [box] { return box->isChecked(); }, [box](bool on) { box->setChecked(on); });
    // For the search form the keys become "TextSearchDialog_Left" and "TextSearchDialog_Top".
    const QString name = objectName();
    s.bindInt(
        name + QStringLiteral("_Left"), [this] { return x(); }, [this](int left) { move(left, y()); });
    s.bindInt(
        name + QStringLiteral("_Top"), [this] { return y(); }, [this](int top) { move(x(), top); });
}

// A plain-text search skips the check; an empty error text means the pattern compiled. On error
// the dialog stays open with focus on the text, and histories are left unchanged.
void TTextSearchDialog::accept() {
    if (searchRegularExpression()) {
        const QString error = regexPatternError(searchText());
        if (!error.isEmpty()) {
            QMessageBox::warning(this, tr("Search"), error);
            m_searchText->setFocus();
            return;
        }
    }
    // Histories move only on a successful OK, before the dialog closes.
    updateHistories();
    QDialog::accept();
}

void TTextSearchDialog::updateHistories() {
    moveToTop(m_searchText);
}

// Passes withReplace, so m_replaceText exists for every method below.
TTextReplaceDialog::TTextReplaceDialog(QWidget* parent) : TTextSearchDialog(parent, true) {}

QString TTextReplaceDialog::replaceText() const {
    return m_replaceText->currentText();
}
void TTextReplaceDialog::setReplaceText(const QString& text) {
    m_replaceText->setEditText(text);
}
QString TTextReplaceDialog::replaceTextHistory() const {
    return joinHistory(comboItems(m_replaceText));
}
void TTextReplaceDialog::setReplaceTextHistory(const QString& history) {
    setComboItems(m_replaceText, splitHistory(history));
}

void TTextReplaceDialog::bindStorage(FormStorage& s) {
    // The search keys are bound first, then the replace history.
    TTextSearchDialog::bindStorage(s);
    s.bindStringList(
        QStringLiteral("cbReplaceText_Items"), [this] { return comboItems(m_replaceText); },
        [this](const QStringList& items) { setComboItems(m_replaceText, items); });
}

// The search history moves first, then the replace history.
void TTextReplaceDialog::updateHistories() {
    TTextSearchDialog::updateHistories();
    moveToTop(m_replaceText);
}

} // namespace cm
