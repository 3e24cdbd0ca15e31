/*
 * Builds and runs the Page Setup dialog. One tab holds ten margin edits with a unit box and the
 * print options; the other holds a placeholder and style tool bar over six band edits. fill()
 * loads a PrintSettings and apply() writes one back, both going through m_mm, the exact millimetre
 * values, and m_shown, the text each edit was given. A field whose text is unchanged thus keeps
 * its full precision. Changing the unit, pressing OK and apply() all parse every edited field
 * first; the first bad one stops the step and gets focus.
 */
#include "printing/ui/page_setup_dialog.h"

#include "printing/ui/color_swatch.h"
#include "printing/ui/margins_picture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace cm {

namespace {

// Object names of the margin edits, indexed by MarginField, one entry per field.
const char* const kMarginNames[MarginFieldCount] = {"EditLeft",
                                                    "EditRight",
                                                    "EditTop",
                                                    "EditBottom",
                                                    "EditGutter",
                                                    "EditHeader",
                                                    "EditFooter",
                                                    "EditLeftHFTextIndent",
                                                    "EditRightHFTextIndent",
                                                    "EditHFInternalMargin"};
// Captions in the same field order. They go through tr() when the labels are built.
const char* const kMarginLabels[MarginFieldCount] = {"Left:",
                                                     "Right:",
                                                     "Top:",
                                                     "Bottom:",
                                                     "Gutter",
                                                     "Header:",
                                                     "Footer:",
                                                     "LeftHFTextIndent:",
                                                     "RightHFTextIndent:",
                                                     "HFInternalMargin:"};
// What each margin means, for the fields whose captions are terse.
const char* const kMarginTips[MarginFieldCount] = {
    QT_TRANSLATE_NOOP("cm::PageSetupDialog", "Space between the left edge of the paper and the text"),
    QT_TRANSLATE_NOOP("cm::PageSetupDialog", "Space between the text and the right edge of the paper"),
    QT_TRANSLATE_NOOP("cm::PageSetupDialog", "Space between the top edge of the paper and the text"),
    QT_TRANSLATE_NOOP("cm::PageSetupDialog", "Space between the text and the bottom edge of the paper"),
    QT_TRANSLATE_NOOP("cm::PageSetupDialog", "Extra space added to the left margin, for binding"),
    QT_TRANSLATE_NOOP("cm::PageSetupDialog", "Height of the header, above the top margin"),
    QT_TRANSLATE_NOOP("cm::PageSetupDialog", "Height of the footer, below the bottom margin"),
    QT_TRANSLATE_NOOP("cm::PageSetupDialog", "Indent of the header and footer text from the left margin"),
    QT_TRANSLATE_NOOP("cm::PageSetupDialog", "Indent of the header and footer text from the right margin"),
    QT_TRANSLATE_NOOP("cm::PageSetupDialog", "Space between the header or footer text and its frame")};
// The order in which the edits are read, as the margins are set.
const MarginField kReadOrder[MarginFieldCount] = {MarginLeft,
                                                  MarginRight,
                                                  MarginTop,
                                                  MarginBottom,
                                                  MarginGutter,
                                                  MarginHeader,
                                                  MarginFooter,
                                                  MarginLeftHFTextIndent,
                                                  MarginRightHFTextIndent,
                                                  MarginHFInternalMargin};

// Makes a check box with an object name and a parent but no layout; the caller places it.
QCheckBox* check(QWidget* parent, const char* name, const QString& text) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

// focusChanged is application-wide. Any focus move while the dialog exists, or any tab change,
// re-evaluates the current band edit and the tool bar's enabled state.
PageSetupDialog::PageSetupDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PageSetupDlg"));
    setWindowTitle(tr("Page Setup"));
    resize(632, 397);
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(makeMarginsPage(), tr("Margins && Options"));
    m_tabs->addTab(makeHeaderFooterPage(), tr("Header && Footer"));
    layout->addWidget(m_tabs);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &PageSetupDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PageSetupDialog::reject);
    layout->addWidget(buttons);
    connect(qApp, &QApplication::focusChanged, this, [this] { updateTools(); });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { updateTools(); });
}

QWidget* PageSetupDialog::makeMarginsPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    m_units = new QComboBox(page);
    m_units->setObjectName(QStringLiteral("CBUnits"));
    // readMargins, showMargins and fill cast the combo index straight to and from MarginUnit, so
    // these entries must stay in the enum's order.
    for (MarginUnit u : {MarginUnit::Millimeters, MarginUnit::Centimeters, MarginUnit::Inches, MarginUnit::Thousandths})
        m_units->addItem(marginUnitCaption(u));
    grid->addWidget(m_units, 0, 0, 1, 4);
    for (int i = 0; i < MarginFieldCount; ++i) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QLatin1String(kMarginNames[i]));
        m_margins[size_t(i)] = edit;
        auto* label = new QLabel(tr(kMarginLabels[i]), page);
        label->setBuddy(edit);
        label->setToolTip(tr(kMarginTips[i]));
        edit->setToolTip(label->toolTip());
        // Fields 0 to 4 go in rows 1 to 5 at columns 0 and 1, and fields 5 to 9 in the same rows
        // at columns 2 and 3. For example, field 7 lands at row 3, column 2.
        const int row = 1 + (i < 5 ? i : i - 5), col = i < 5 ? 0 : 2;
        grid->addWidget(label, row, col);
        grid->addWidget(edit, row, col + 1);
    }
    m_mirrorMargins = check(page, "CBMirrorMargins", tr("Mirror margins"));
    grid->addWidget(m_mirrorMargins, 6, 0, 1, 2);
    grid->addWidget(new MarginsPicture(page), 7, 0, 1, 4);
    auto* options = new QGroupBox(page);
    auto* optionsLayout = new QVBoxLayout(options);
    m_lineNumbers = check(options, "CBLineNumbers", tr("Line numbers"));
    m_lineNumbersInMargin = check(options, "CBLineNumbersInMargin", tr("Print line numbers in margin"));
    m_highlight = check(options, "CBHighlight", tr("Syntax print"));
    m_colors = check(options, "CBColors", tr("Use colors"));
    m_wrap = check(options, "CBWrap", tr("Wrap lines"));
    for (QCheckBox* box : {m_lineNumbers, m_lineNumbersInMargin, m_highlight, m_colors, m_wrap})
        optionsLayout->addWidget(box);
    // The options group sits to the right in column 4, spanning rows 0 to 6.
    grid->addWidget(options, 0, 4, 7, 1);
    // Only the picture's row stretches, which keeps the edits packed at the top.
    grid->setRowStretch(7, 1);
    // The combo's initial change from no item to item 0 happened while items were added, before
    // this connection exists.
    connect(m_units, &QComboBox::currentIndexChanged, this, &PageSetupDialog::unitChanged);
    return page;
}

QWidget* PageSetupDialog::makeHeaderFooterPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    m_toolBar = new QToolBar(page);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each action gets its object name and the same hint as both tool tip and status tip. The
    // caller may replace the tool tip afterwards.
    auto add = [this](const char* name, const QString& text, const QString& hint, auto slot) {
        QAction* a = m_toolBar->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        a->setStatusTip(hint);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    const std::pair<const char*, const char*> placeholders[] = {{"PageNumCmd", "$PAGENUM$"},
                                                                {"PagesCmd", "$PAGECOUNT$"},
                                                                {"TimeCmd", "$TIME$"},
                                                                {"DateCmd", "$DATE$"},
                                                                {"TitleCmd", "$TITLE$"}};
    const QString hints[] = {tr("Page number"), tr("Num. pages"), tr("Time"), tr("Date"), tr("Title")};
    // The buttons say what they insert; the tool tip names the placeholder.
    for (int i = 0; i < 5; ++i) {
        const QString text = QLatin1String(placeholders[i].second);
        QAction* a = add(placeholders[i].first, hints[i], hints[i], [this, text] { insertPlaceholder(text); });
        // For example, the first button reads "Page number" and its tip reads "Insert page number
        // ($PAGENUM$)".
        a->setToolTip(tr("Insert %1 (%2)").arg(hints[i].toLower(), text));
    }
    m_toolBar->addSeparator();
    add("FontCmd", tr("Font..."), tr("Font"), [this] { chooseFont(); });
    m_toolBar->addSeparator();
    QAction* bold = add("BoldCmd", tr("B"), tr("Bold"), [this] { toggleStyle(1); });
    QAction* italic = add("ItalicCmd", tr("I"), tr("Italic"), [this] { toggleStyle(2); });
    QAction* underline = add("UnderlineCmd", tr("U"), tr("Underline"), [this] { toggleStyle(4); });
    QFont look = font();
    look.setBold(true);
    bold->setFont(look);
    look.setBold(false);
    look.setItalic(true);
    italic->setFont(look);
    look.setItalic(false);
    look.setUnderline(true);
    underline->setFont(look);
    layout->addWidget(m_toolBar);
    layout->addWidget(makeBandGroup(tr("Header"), 0, true));
    layout->addWidget(makeBandGroup(tr("Footer"), 3, false));
    // The header's left edit is current until another edit takes focus, so the actions have a
    // target from the start.
    m_current = m_edits[0];
    return page;
}

// first is the index of the band's left edit in m_edits: 0 for the header, 3 for the footer.
// header picks slot b and the name part, giving names such as "REHeaderLeft" and "PBFooterShadow".
QWidget* PageSetupDialog::makeBandGroup(const QString& title, int first, bool header) {
    const QString band = header ? QStringLiteral("Header") : QStringLiteral("Footer");
    const int b = header ? 0 : 1;
    auto* group = new QGroupBox(title);
    auto* grid = new QGridLayout(group);
    const QString parts[] = {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")};
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 3; ++i) {
        auto* edit = new QTextEdit(group);
        edit->setObjectName(QStringLiteral("RE") + band + parts[i]);
        // Pasted rich text arrives as plain text, so fonts enter only through the tool bar or
        // fillBand.
        edit->setAcceptRichText(false);
        // Each part aligns its lines to its own side and never wraps, so every visual line is one
        // block and becomes one item.
        QTextOption option(aligns[i]);
        option.setWrapMode(QTextOption::NoWrap);
        edit->document()->setDefaultTextOption(option);
        edit->setLineWrapMode(QTextEdit::NoWrap);
        // Room for three lines of the band's text, the usual most.
        edit->setMinimumHeight(3 * edit->fontMetrics().lineSpacing() + 2 * edit->frameWidth() + 12);
        m_edits[size_t(first + i)] = edit;
        // The fixed captions Left, Center and Right are translated through tr().
        grid->addWidget(new QLabel(tr(qPrintable(parts[i])), group), 0, i);
        grid->addWidget(edit, 1, i);
    }
    m_mirror[size_t(b)] = check(group, header ? "CBHeaderMirror" : "CBFooterMirror", tr("Mirror position"));
    grid->addWidget(m_mirror[size_t(b)], 2, 0);
    auto* look = new QGroupBox(tr("Appearance"), group);
    auto* lookGrid = new QGridLayout(look);
    m_line[size_t(b)] =
        check(look, header ? "CBHeaderLine" : "CBFooterLine", header ? tr("Line under") : tr("Line above"));
    m_box[size_t(b)] = check(look, header ? "CBHeaderBox" : "CBFooterBox", tr("Box"));
    m_shadow[size_t(b)] = check(look, header ? "CBHeaderShadow" : "CBFooterShadow", tr("Shadow"));
    lookGrid->addWidget(m_line[size_t(b)], 0, 0);
    lookGrid->addWidget(m_box[size_t(b)], 1, 0);
    lookGrid->addWidget(m_shadow[size_t(b)], 2, 0);
    // Pass k 0 builds the line colour swatch and its button; pass k 1 builds the shadow's. Each
    // button opens the colour dialog on its own swatch.
    for (int k = 0; k < 2; ++k) {
        auto* swatch = new ColorSwatch(look);
        swatch->setObjectName(QStringLiteral("PB") + band +
                              (k == 0 ? QStringLiteral("Line") : QStringLiteral("Shadow")));
        (k == 0 ? m_lineColor : m_shadeColor)[size_t(b)] = swatch;
        auto* button = new QPushButton(k == 0 ? tr("Line color") : tr("Shadow color"), look);
        connect(button, &QPushButton::clicked, this, [this, swatch] { pickColor(swatch); });
        lookGrid->addWidget(swatch, k, 1);
        lookGrid->addWidget(button, k, 2);
    }
    grid->addWidget(look, 0, 3, 3, 1);
    return group;
}

// The parsed values are discarded. OK closes only when every margin parses, and apply() reads them
// again.
void PageSetupDialog::accept() {
    // Checked here so the user can correct the field; the feature applies it.
    std::array<double, MarginFieldCount> mm;
    if (readMargins(&mm))
        QDialog::accept();
}

bool PageSetupDialog::readMargins(std::array<double, MarginFieldCount>* mm) {
    // Parses in the unit currently shown, m_unitIndex, not in one just picked in the box.
    const MarginUnit unit = MarginUnit(m_unitIndex);
    for (MarginField f : kReadOrder) {
        QLineEdit* edit = m_margins[size_t(f)];
        // A field whose text still equals what showMargins wrote keeps its exact millimetre value.
        // Display rounding therefore never alters a margin the user left alone.
        if (edit->text() == m_shown[size_t(f)]) {
            (*mm)[size_t(f)] = m_mm[size_t(f)]; // untouched: the exact value
            continue;
        }
        // The first bad field, in kReadOrder, stops the read. Fields read before it are already
        // written into *mm, and every caller then leaves that array unused.
        if (!parseMargin(edit->text(), unit, &(*mm)[size_t(f)])) {
            QMessageBox::critical(this, QApplication::applicationName(), tr("Invalid number!"));
            // Switches to the margins tab so that the focused field is visible.
            m_tabs->setCurrentIndex(0);
            edit->setFocus();
            edit->selectAll();
            return false;
        }
    }
    return true;
}

// Writes every edit from m_mm in the current unit and remembers each text, which is what
// readMargins compares against.
void PageSetupDialog::showMargins() {
    for (int f = 0; f < MarginFieldCount; ++f) {
        m_shown[size_t(f)] = formatMargin(m_mm[size_t(f)], MarginUnit(m_unitIndex));
        m_margins[size_t(f)]->setText(m_shown[size_t(f)]);
    }
}

void PageSetupDialog::unitChanged(int index) {
    // Index -1 means the box has no current item, and the same index means nothing changed.
    if (index == m_unitIndex || index < 0)
        return;
    std::array<double, MarginFieldCount> mm;
    // The fields are parsed in the old unit before the switch.
    if (!readMargins(&mm)) {
        // Refused: the unit stays, so the fields keep meaning what they say.
        const QSignalBlocker block(m_units);
        // Signals are blocked, so putting the old index back does not call unitChanged again.
        m_units->setCurrentIndex(m_unitIndex);
        return;
    }
    // The parsed values become the new exact values and are then shown in the new unit, which
    // refreshes m_shown too.
    m_mm = mm;
    m_unitIndex = index;
    showMargins();
}

void PageSetupDialog::fill(const PrintSettings& s) {
    {
        // Blocked so that setting the stored unit does not run unitChanged against edits that
        // still hold the previous settings' text.
        const QSignalBlocker block(m_units);
        m_unitIndex = int(s.margins.unit);
        m_units->setCurrentIndex(m_unitIndex);
    }
    // m_mm must be set before showMargins, which derives both the edit texts and m_shown from it.
    m_mm = s.margins.mm;
    showMargins();
    m_mirrorMargins->setChecked(s.margins.mirror);
    m_lineNumbers->setChecked(s.lineNumbers);
    m_lineNumbersInMargin->setChecked(s.lineNumbersInMargin);
    m_highlight->setChecked(s.highlight);
    m_colors->setChecked(s.colors);
    m_wrap->setChecked(s.wrap);
    fillBand(s.header, 0);
    fillBand(s.footer, 3);
    // Each fill starts on the margins tab with the header's left edit current. updateTools then
    // sets the actions from wherever focus is now.
    m_tabs->setCurrentIndex(0);
    m_current = m_edits[0];
    updateTools();
}

// Nothing in s changes unless every margin parses. The options and both bands are written only
// after that and cannot fail.
bool PageSetupDialog::apply(PrintSettings& s) {
    std::array<double, MarginFieldCount> mm;
    if (!readMargins(&mm))
        return false;
    s.margins.unit = MarginUnit(m_unitIndex);
    s.margins.mm = mm;
    s.margins.mirror = m_mirrorMargins->isChecked();
    s.lineNumbers = m_lineNumbers->isChecked();
    s.lineNumbersInMargin = m_lineNumbersInMargin->isChecked();
    s.highlight = m_highlight->isChecked();
    s.colors = m_colors->isChecked();
    s.wrap = m_wrap->isChecked();
    applyBand(s.header, 0);
    applyBand(s.footer, 3);
    return true;
}

} // namespace cm
