// The hex display settings: every command sets all open documents' hex
// views and the settings a new hex view starts with.
#include "hex/ui/hex_colors_form.h"
#include "hex/ui/hex_edit.h"
#include "hex/ui/hex_feature.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/ini_file.h"

#include <QFontDialog>
#include <QMainWindow>
#include <QMenu>

namespace cm {

namespace {

// One radio item of a display group: the command id, a caption that is passed through tr() only
// when the command is registered, and the value its setter receives.
template <typename T>
struct Choice {
    CommandId id;
    const char* caption;
    T value;
};

// Root menu path. Every submenu path below is built as kView + "/" + caption, so those strings
// must match exactly for addToMenu and the aboutToShow hookup to find the same submenu.
const QString kView = QStringLiteral("&View");

} // namespace

// The view whose settings the check marks and dialogs show. It is the active document's hex view
// if there is one, otherwise the template, so commands still read a valid HexEdit when no hex
// document is open.
HexEdit* HexFeature::displayReference() const {
    DocumentWindow* d = m_host->activeDocument();
    return d && d->hexEdit() ? d->hexEdit() : m_template.get();
}

// Runs the change on each open hex view, then on the template. The template's settings are then
// written to the settings file, so new views and the next session start with the same values.
// Finally the check marks are refreshed, because "checked" reads the reference view.
void HexFeature::applyToAll(const std::function<void(HexEdit&)>& change) {
    for (DocumentWindow* d : m_host->documents())
        if (HexEdit* hex = d->hexEdit())
            change(*hex);
    change(*m_template);
    m_template->saveSettings(m_host->settingsFile());
    m_host->updateCommandStates();
}

void HexFeature::registerDisplayCommands() {
    // Registers the display groups, the toggles and the two dialogs, and places each command in
    // the View menu.
    CommandRegistry& c = m_host->commands();
    // A group of radio items setting one property in every document.
    auto addGroup = [&](const QString& menu, const char* menuName, auto choices, auto getter, auto setter) {
        // Creates the submenu; the Latin-1 name is its internal name, separate from the translated
        // caption.
        c.menu(kView + QLatin1Char('/') + menu, QString::fromLatin1(menuName));
        for (const auto& choice : choices) {
            const auto value = choice.value;
            c.add({.id = choice.id,
                   .caption = tr(choice.caption),
                   .needs = Need::Document,
                   .run = [this, setter, value] { applyToAll([&](HexEdit& h) { (h.*setter)(value); }); },
                   .checked = [this, getter, value] { return (displayReference()->*getter)() == value; }});
            c.addToMenu(kView + QLatin1Char('/') + menu, {choice.id});
        }
    };
    // The separator keeps the hex settings apart from whatever the View menu already holds.
    c.addSeparator(kView);
    addGroup(tr("&Line Size..."), "ViewLineSize",
             std::initializer_list<Choice<int>>{{CommandId("B16"), "&16 Bytes per Line", 16},
                                                {CommandId("B32"), "&32 Bytes per Line", 32},
                                                {CommandId("B64"), "&64 Bytes per Line", 64}},
             &HexEdit::BytesPerLine, &HexEdit::setBytesPerLine);
    addGroup(tr("&Column Width..."), "ViewColumnWidth",
             std::initializer_list<Choice<int>>{{CommandId("C1"), "&1 Byte per Column", 1},
                                                {CommandId("C2"), "&2 Bytes per Column", 2},
                                                {CommandId("C4"), "&4 Bytes per Column", 4}},
             &HexEdit::BytesPerColumn, &HexEdit::setBytesPerColumn);
    addGroup(tr("&Caret Style..."), "ViewCaretStyle",
             std::initializer_list<Choice<TCaretStyle>>{{CommandId("CFull"), "&Full Block", csFull},
                                                        {CommandId("CLeft"), "&Left Line", csLeftLine},
                                                        {CommandId("CBottom"), "&Bottom Line", csBottomLine}},
             &HexEdit::CaretStyle, &HexEdit::setCaretStyle);
    addGroup(tr("&Offset Display..."), "ViewOffsetDisplay",
             std::initializer_list<Choice<TOffsetDisplayStyle>>{
                 {CommandId("OHex"), "&Hexadecimal", odHexGeneral},
                 {CommandId("OHexC"), "Hexadecimal &C", odHexC},
                 {CommandId("OHexDelphi"), "Hexadecimal &Delphi", odHexDelphi},
                 {CommandId("ODecimal"), "&Decimal", odDec},
                 {CommandId("OOCtal"), "&Octal", odOctal},
                 {CommandId("ONone"), "&None", odNone}},
             &HexEdit::OffsetDisplay, &HexEdit::setOffsetDisplay);
    addGroup(tr("&Translation..."), "ViewTranslation",
             std::initializer_list<Choice<TTranslationType>>{{CommandId("TAnsi"), "&ANSI", ttAnsi},
                                                             {CommandId("TAscii"), "ASCII &7 bit", ttASCII},
                                                             {CommandId("TDos"), "DOS &8 bit", ttDos8},
                                                             {CommandId("TMac"), "&Mac", ttMac},
                                                             {CommandId("TIbm"), "&IBM EBCDIC CP 38", ttEBCDIC}},
             &HexEdit::Translation, &HexEdit::setTranslation);
    // The scroll-bar settings: 3 both, 1 horizontal, 2 vertical, 0 none.
    addGroup(tr("&Scrollbars..."), "EScrollbars",
             std::initializer_list<Choice<int>>{{CommandId("HSBoth"), "&Both", 3},
                                                {CommandId("HSHoriz"), "&Horizontal", 1},
                                                {CommandId("HSVert"), "&Vertical", 2},
                                                {CommandId("HSNone"), "&None", 0}},
             &HexEdit::ScrollBars, &HexEdit::setScrollBars);

    // This path must equal the one addGroup built for "&Caret Style...", so Auto Caret Mode is
    // added to that same submenu.
    const QString caretMenu = kView + QStringLiteral("/&Caret Style...");
    // Toggled from the reference view's state, and the same new value is set on every view, so
    // views that differed end up equal. For example, a reference view that is off turns all views
    // on.
    c.add({.id = CommandId("CAuto"),
           .caption = tr("&Auto Caret Mode"),
           .needs = Need::Document,
           .run =
               [this] {
                   const bool on = !displayReference()->AutoCaretMode();
                   applyToAll([on](HexEdit& h) { h.setAutoCaretMode(on); });
               },
           .checked = [this] { return displayReference()->AutoCaretMode(); }});
    c.addToMenu(caretMenu, {kMenuSeparator, CommandId("CAuto")});

    c.add({.id = kViewSetHexFont, .caption = tr("Set He&x Font..."), .needs = Need::Document, .run = [this] {
               setFont();
           }});
    // Each view flips its own width with 1 - width. A width of 1 becomes 0, 0 becomes 1, and 2
    // becomes -1, which setGridLineWidth clamps to 0.
    c.add({.id = kViewShowHexGrid,
           .caption = tr("&Show Hex Grid"),
           .needs = Need::Document,
           .run = [this] { applyToAll([](HexEdit& h) { h.setGridLineWidth(1 - h.GridLineWidth()); }); },
           // Checked as the active document's grid, so the preferences page reads it.
           .checked = [this] { return displayReference()->GridLineWidth() > 0; }});
    c.add({.id = kViewShowMarkers,
           .caption = tr("Show &Markers"),
           .needs = Need::Document,
           .run =
               [this] {
                   const bool on = !displayReference()->ShowMarkerColumn();
                   applyToAll([on](HexEdit& h) { h.setShowMarkerColumn(on); });
               },
           .checked = [this] { return displayReference()->ShowMarkerColumn(); }});
    c.add({.id = kViewMaskWhitespaces,
           .caption = tr("Mask &Whitespaces"),
           .needs = Need::Document,
           .run =
               [this] {
                   const bool on = !displayReference()->MaskWhiteSpaces();
                   applyToAll([on](HexEdit& h) { h.setMaskWhiteSpaces(on); });
               },
           .checked = [this] { return displayReference()->MaskWhiteSpaces(); }});
    c.add({.id = kViewSetColors, .caption = tr("Set Hex &Colors..."), .needs = Need::Document, .run = [this] {
               setColors();
           }});
    // The toggles and dialogs go straight into the View menu, after the submenus.
    c.addToMenu(kView, {kViewSetHexFont, kViewShowHexGrid, kViewShowMarkers, kViewMaskWhitespaces, kViewSetColors});

    // Opening a submenu shows the active document's settings.
    for (const char* menu : {"&Line Size...", "&Column Width...", "&Caret Style...", "&Offset Display...",
                             "&Translation...", "&Scrollbars..."})
        connect(c.menu(kView + QLatin1Char('/') + tr(menu)), &QMenu::aboutToShow, m_host,
                &FeatureHost::updateCommandStates);
}

// The dialog starts from the reference view's font. A cancelled dialog leaves ok false, and
// nothing changes.
void HexFeature::setFont() {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, displayReference()->hexFont(), m_host->window());
    if (ok)
        applyToAll([&font](HexEdit& h) { h.setHexFont(font); });
}

// The modal form edits a copy of the reference view's colors. Only an accepted form applies the
// result, to every view and the template.
void HexFeature::setColors() {
    THexColorsForm form(displayReference()->Colors(), m_host->window());
    if (form.exec() != QDialog::Accepted)
        return;
    const THexColors colors = form.colors();
    applyToAll([&colors](HexEdit& h) { h.setColors(colors); });
}

} // namespace cm
