/*
 * Lets the user pick a language highlighter from the shared registry and edit its attributes,
 * comment styles and reserved words, writing each change straight into that model as the user
 * acts. The highlighter combo drives chooseHighlighter, which refills the preset and attribute
 * lists and then calls fillAttributes and showAttribute to load the selected attribute into the
 * colour and style controls. These controls write back only on user signals. Lists refilled from
 * code have their signals blocked. Save and Load move the whole model to or from the settings file
 * at registryFilePath.
 */
#include "preferences/ui/highlighter_page.h"

#include "platform/widgets/bgr_color.h"

#include "platform/highlight/attribute_store.h"
#include "platform/highlight/highlighter_registry.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/ini_file.h"
#include "preferences/ui/pref_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace cm {

namespace {
// The order matches commentBoxes(), so box i stands for flag kCommentStyles[i]; reordering either
// one pairs boxes with the wrong styles.
const int kCommentStyles[] = {CommentAnsi, CommentC, CommentBas, CommentPas, CommentAsm};

// Checkable, so it can show an attribute's style; the constructor wires its clicked signal, which
// showAttribute's setChecked calls do not emit.
QToolButton* styleButton(const QString& text, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setCheckable(true);
    return b;
}

void warn(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QObject::tr("Warning"), text);
}
} // namespace

HighlighterPage::HighlighterPage(const QString& language, QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout(this);
    cbxHighlighterSelect = new QComboBox(this);
    // "(none)" sits at index 0, so the real highlighter names start at 1; chooseHighlighter treats
    // index 0 as having no model.
    cbxHighlighterSelect->addItem(tr("(none)"));
    cbxHighlighterSelect->addItems(highlighters().highlighterList());
    form->addRow(tr("&Highlighter:"), cbxHighlighterSelect);
    cbxSettingsSelect = new QComboBox(this);
    form->addRow(tr("&Use Settings:"), cbxSettingsSelect);
    cbxAttrSelect = new QComboBox(this);
    form->addRow(tr("A&ttribute:"), cbxAttrSelect);
    cbxAttrForeground = new ColorButton(this);
    form->addRow(tr("&Foreground Color:"), cbxAttrForeground);
    cbxAttrBackground = new ColorButton(this);
    form->addRow(tr("Bac&kground Color:"), cbxAttrBackground);

    auto* styles = new QHBoxLayout;
    cbStyleBold = styleButton(QStringLiteral("B"), this);
    cbStyleItalic = styleButton(QStringLiteral("I"), this);
    cbStyleUnderline = styleButton(QStringLiteral("U"), this);
    cbStyleStrikeOut = styleButton(QStringLiteral("S"), this);
    for (QToolButton* b : {cbStyleBold, cbStyleItalic, cbStyleUnderline, cbStyleStrikeOut}) {
        styles->addWidget(b);
        // clicked, not toggled: showAttribute calls setChecked when it loads an attribute, and
        // that must not rewrite the attribute's style.
        connect(b, &QToolButton::clicked, this, &HighlighterPage::styleClicked);
    }
    styles->addStretch();
    form->addRow(styles);

    grbAttrComments = new QGroupBox(tr("Comments"), this);
    auto* comments = new QHBoxLayout(grbAttrComments);
    cbCommentsAnsi = new QCheckBox(tr("&Ansi"), grbAttrComments);
    cbCommentsC = new QCheckBox(tr("&C"), grbAttrComments);
    cbCommentsBas = new QCheckBox(tr("&Basic"), grbAttrComments);
    cbCommentsPas = new QCheckBox(tr("&Pascal"), grbAttrComments);
    cbCommentsAsm = new QCheckBox(tr("Asse&mbler"), grbAttrComments);
    for (QCheckBox* c : commentBoxes()) {
        comments->addWidget(c);
        connect(c, &QCheckBox::clicked, this, &HighlighterPage::commentsClicked);
    }
    form->addRow(grbAttrComments);

    auto* buttons = new QHBoxLayout;
    btnKeywords = new QPushButton(tr("&Reserved Words"), this);
    btnLoadFromReg = new QPushButton(tr("&Load "), this);
    btnSaveToReg = new QPushButton(tr("Sa&ve"), this);
    buttons->addWidget(btnKeywords);
    buttons->addStretch();
    buttons->addWidget(btnLoadFromReg);
    buttons->addWidget(btnSaveToReg);
    form->addRow(buttons);

    // Programmatic changes signal too: edits react to user actions only.
    connect(cbxHighlighterSelect, &QComboBox::activated, this, &HighlighterPage::chooseHighlighter);
    connect(cbxSettingsSelect, &QComboBox::activated, this, &HighlighterPage::usePreset);
    connect(cbxAttrSelect, &QComboBox::activated, this, &HighlighterPage::showAttribute);
    // The chosen colour is turned into its BGR form both for display and for the model; nothing is
    // stored when there is no model or no attribute is selected (index -1).
    connect(cbxAttrForeground, &ColorButton::colorChanged, this, [this](const QColor& c) {
        showBgrColor(cbxAttrForeground, BgrColor(colorToBgr(c)));
        if (m_working && cbxAttrSelect->currentIndex() >= 0)
            m_working->setForeground(cbxAttrSelect->currentIndex(), Color(colorToBgr(c)));
    });
    connect(cbxAttrBackground, &ColorButton::colorChanged, this, [this](const QColor& c) {
        showBgrColor(cbxAttrBackground, BgrColor(colorToBgr(c)));
        if (m_working && cbxAttrSelect->currentIndex() >= 0)
            m_working->setBackground(cbxAttrSelect->currentIndex(), Color(colorToBgr(c)));
    });
    connect(btnSaveToReg, &QPushButton::clicked, this, &HighlighterPage::saveToRegistry);
    connect(btnLoadFromReg, &QPushButton::clicked, this, &HighlighterPage::loadFromRegistry);
    connect(btnKeywords, &QPushButton::clicked, this, &HighlighterPage::editKeywords);

    // MatchFixedString compares without case, so "pascal" finds "Pascal"; an unknown language
    // gives -1 and falls back to 0, "(none)".
    const int at = language.isEmpty() ? 0 : int(cbxHighlighterSelect->findText(language, Qt::MatchFixedString));
    cbxHighlighterSelect->setCurrentIndex(at < 0 ? 0 : at);
    // setCurrentIndex does not emit activated, so the page is filled by this explicit call.
    chooseHighlighter();
}

QList<QCheckBox*> HighlighterPage::commentBoxes() const {
    return {cbCommentsAnsi, cbCommentsC, cbCommentsBas, cbCommentsPas, cbCommentsAsm};
}

int HighlighterPage::presetIndex() const {
    // Gives -1 whenever the combo is disabled, which chooseHighlighter does when there is no model
    // and so no preset names.
    return cbxSettingsSelect->isEnabled() ? cbxSettingsSelect->currentIndex() : -1;
}

// Only selects and never applies: usePreset runs on activated alone. An out-of-range index selects
// the first preset, e.g. 7 with three presets selects 0. With no presets it does nothing.
void HighlighterPage::selectPreset(int index) {
    if (cbxSettingsSelect->count() == 0)
        return;
    QSignalBlocker block(cbxSettingsSelect);
    cbxSettingsSelect->setCurrentIndex(index >= 0 && index < cbxSettingsSelect->count() ? index : 0);
}

void HighlighterPage::chooseHighlighter() {
    // Index 0 is "(none)", so m_working becomes null and every editing control is disabled below.
    m_working = cbxHighlighterSelect->currentIndex() > 0
                    ? highlighters().byLanguage(cbxHighlighterSelect->currentText())
                    : nullptr;
    {
        QSignalBlocker block(cbxSettingsSelect);
        cbxSettingsSelect->clear();
        if (m_working)
            cbxSettingsSelect->addItems(HighlighterModel::presetNames());
        // No preset is selected after a switch, so presetIndex returns -1 until the user or
        // selectPreset picks one.
        cbxSettingsSelect->setCurrentIndex(-1);
    }
    cbxSettingsSelect->setEnabled(cbxSettingsSelect->count() > 0);
    const bool have = m_working != nullptr;
    btnSaveToReg->setEnabled(have);
    btnLoadFromReg->setEnabled(have);
    cbxAttrSelect->setEnabled(have);
    cbxAttrForeground->setEnabled(have);
    cbxAttrBackground->setEnabled(have);
    for (QToolButton* b : {cbStyleBold, cbStyleItalic, cbStyleUnderline, cbStyleStrikeOut})
        b->setVisible(have);
    // The comment boxes and the reserved-words button apply only to a general highlighter; for any
    // other they are hidden or disabled and unchecked.
    const bool general = have && m_working->isGeneral();
    grbAttrComments->setVisible(general);
    for (int i = 0; QCheckBox * c : commentBoxes()) {
        c->setEnabled(general);
        // Box i is checked when its bit kCommentStyles[i] is set in the model's comment styles.
        c->setChecked(general && (m_working->generalOptions().commentStyles & kCommentStyles[i]));
        ++i;
    }
    btnKeywords->setEnabled(general);
    fillAttributes();
}

void HighlighterPage::fillAttributes() {
    if (m_working) {
        // Rebuilt with signals blocked, then the first attribute is selected, or none when the
        // model has no attributes.
        QSignalBlocker block(cbxAttrSelect);
        cbxAttrSelect->clear();
        for (int i = 0; i < m_working->attributeCount(); ++i)
            cbxAttrSelect->addItem(m_working->attribute(i).name);
        cbxAttrSelect->setCurrentIndex(cbxAttrSelect->count() > 0 ? 0 : -1);
    }
    showAttribute();
}

void HighlighterPage::showAttribute() {
    const int i = cbxAttrSelect->currentIndex();
    // With no model or an index out of range, a default TextAttribute is shown instead, so the
    // controls never read past the list.
    const TextAttribute a =
        m_working && i >= 0 && i < m_working->attributeCount() ? m_working->attribute(i) : TextAttribute{};
    showBgrColor(cbxAttrForeground, a.foreground);
    showBgrColor(cbxAttrBackground, a.background);
    cbStyleBold->setChecked(a.style & StyleBold);
    cbStyleItalic->setChecked(a.style & StyleItalic);
    cbStyleUnderline->setChecked(a.style & StyleUnderline);
    cbStyleStrikeOut->setChecked(a.style & StyleStrikeOut);
}

void HighlighterPage::usePreset() {
    if (!m_working)
        return;
    if (!m_working->usePreset(cbxSettingsSelect->currentIndex()))
        warn(this, tr("Unable to use settings!"));
    // The attributes are refilled even after a failed preset, so the page shows whatever the model
    // now holds.
    fillAttributes();
}

void HighlighterPage::styleClicked() {
    const int i = cbxAttrSelect->currentIndex();
    if (!m_working || i < 0 || i >= m_working->attributeCount())
        return;
    // The style is rebuilt from all four buttons and replaces the old one; e.g. Bold and Underline
    // checked give StyleBold | StyleUnderline.
    const int style = (cbStyleBold->isChecked() ? StyleBold : 0) | (cbStyleItalic->isChecked() ? StyleItalic : 0) |
                      (cbStyleUnderline->isChecked() ? StyleUnderline : 0) |
                      (cbStyleStrikeOut->isChecked() ? StyleStrikeOut : 0);
    m_working->setStyle(i, style);
}

void HighlighterPage::commentsClicked() {
    if (!m_working || !m_working->isGeneral())
        return;
    GeneralOptions g = m_working->generalOptions();
    // Rebuilt from every box, not toggled per click, so the model always matches what the boxes
    // show.
    g.commentStyles = 0;
    for (int i = 0; QCheckBox * c : commentBoxes()) {
        if (c->isChecked())
            g.commentStyles |= kCommentStyles[i];
        ++i;
    }
    m_working->setGeneralOptions(g);
}

void HighlighterPage::editKeywords() {
    if (!m_working || !m_working->isGeneral())
        return;
    GeneralOptions g = m_working->generalOptions();
    bool ok = false;
    const QString text = QInputDialog::getMultiLineText(this, tr("Reserved Words"), tr("Reserved Word:"),
                                                        g.keywords.join(QLatin1Char('\n')), &ok);
    if (!ok)
        return;
    // One word per line; SkipEmptyParts drops blank lines but does not trim spaces. Cancel (ok
    // false) leaves the words untouched.
    g.keywords = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    m_working->setGeneralOptions(g);
}

bool HighlighterPage::saveToRegistry() {
    IniFile store(registryFilePath());
    // The same warning covers both having no model and a failed save.
    if (!m_working || !saveHighlighterSettings(*m_working, store)) {
        warn(this, tr("Unable to save settings!"));
        return false;
    }
    return true;
}

bool HighlighterPage::loadFromRegistry() {
    const IniFile store(registryFilePath());
    if (!m_working || !loadHighlighterSettings(*m_working, store)) {
        warn(this, tr("Unable to load settings!"));
        return false;
    }
    // Only the selected attribute is shown again; the attribute names in the combo are not
    // refilled.
    showAttribute();
    return true;
}

} // namespace cm
