// "Set E&ditor Colors..." and "&Restore Default Colors".
#include "appearance/ui/appearance_feature.h"

#include "appearance/ui/edit_colors_form.h"
#include "hex/core/hex_view_colors.h"
#include "platform/editor/editor.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/widgets/bgr_color.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>

namespace cm {

namespace {
// Reads the active-group colour for the role from the application palette and converts it to the
// editors' BGR form.
BgrColor bgr(QPalette::ColorRole role) {
    return BgrColor(colorToBgr(QApplication::palette().color(QPalette::Active, role)));
}

// The six desktop colours that defaultEditorColors works from, read from the palette as it stands,
// so a dark palette yields dark defaults.
SystemColors systemColors() {
    SystemColors s;
    s.window = bgr(QPalette::Base);
    s.windowText = bgr(QPalette::Text);
    s.highlight = bgr(QPalette::Highlight);
    s.highlightedText = bgr(QPalette::HighlightedText);
    s.tooltipBackground = bgr(QPalette::ToolTipBase);
    s.buttonFace = bgr(QPalette::Button);
    return s;
}

void setColors(Editor* editor, const EditorColors& colors) {
    EditorOptions options = editor->options(); // its own: read-only and modes stay
    applyEditorColors(colors, options);
    editor->applyOptions(options);
}
} // namespace

void AppearanceFeature::installColorCommands(FeatureHost& host) {
    CommandRegistry& commands = host.commands();
    commands.add({.id = kSetEditorColors,
                  .caption = tr("Set E&ditor Colors..."),
                  .iconName = "preferences-desktop-color",
                  .needs = Need::Document,
                  .run = [this] { showEditorColors(); }});
    // The window is captured once at install, and the question box is parented to it.
    QMainWindow* window = host.window();
    commands.add({.id = kRestoreColors,
                  .caption = tr("&Restore Default Colors"),
                  .needs = Need::Document,
                  .run = [this, window] {
                      // Unless the host's no-confirmation setting is on, any answer but Yes,
                      // including closing the box, cancels.
                      if (!m_host->noConfirmation() &&
                          QMessageBox::question(window, tr("Restore Default Colors"),
                                                tr("Are you sure you want to restore editor colors to their defaults?"),
                                                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
                          return;
                      restoreDefaultColors();
                  }});
    commands.addToMenu(QStringLiteral("&View"), {kSetEditorColors, kRestoreColors}, menu_group::kViewFonts);
}

void AppearanceFeature::showEditorColors() {
    Editor* templateEditor = m_host->templateEditor();
    // Needs an open document and the template editor; the command also declares Need::Document.
    if (!m_host->activeDocument() || !templateEditor)
        return;
    // The dialog starts from the template editor's options and the host's two special colours.
    TEditColorsForm form(editorColorsOf(templateEditor->options(), BgrColor(m_host->specialColorFG()),
                                        BgrColor(m_host->specialColorBG())),
                         m_host->window());
    if (form.exec() != QDialog::Accepted)
        return;
    const EditorColors colors = form.colors();
    // The template is changed first so that editors opened later get the new colours; each open
    // document's editor then gets them too, keeping its other options.
    setColors(templateEditor, colors);
    for (DocumentWindow* document : m_host->documents())
        setColors(document->editor(), colors);
    // The main window's current-line colours; every caret line is painted again.
    m_host->setSpecialColors(int(colors.currentLineForeground), int(colors.currentLineBackground));
}

void AppearanceFeature::restoreDefaultColors() {
    Editor* templateEditor = m_host->templateEditor();
    if (!templateEditor)
        return;
    const SystemColors system = systemColors();
    const EditorColors colors = defaultEditorColors(system);
    EditorOptions options = templateEditor->options();
    // Only the colour fields change; the rest of the template's options are kept.
    applyEditorColors(colors, options);
    // The text takes the window text colour that goes with the window colour,
    // so it stays readable when the desktop is dark.
    options.font.color = system.windowText;
    templateEditor->applyOptions(options);
    // The host's special colours follow the new current-line defaults.
    m_host->setSpecialColors(int(colors.currentLineForeground), int(colors.currentLineBackground));
    // The hex view service may be absent; then only the text editors are reset.
    HexViewColors* hexColors = m_host->services().find<HexViewColors>();
    for (DocumentWindow* document : m_host->documents()) {
        // Each open document is reapplied from the template just changed, and its hex view colours
        // are reset when that service exists.
        m_host->applyTemplate(document, false);
        if (hexColors)
            hexColors->restoreDefaultColors(document);
    }
}

} // namespace cm
