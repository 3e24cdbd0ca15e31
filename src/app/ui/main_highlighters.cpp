// Highlighters: the choice by extension, the template's highlighter for new
// documents and the "Syntax Highlighting" submenu.
#include "app/ui/edit_form.h"
#include "app/ui/main_form.h"

#include <QMenu>  // before the editor header, which uses QPointer<QMenu>
#include "platform/editor/editor.h"
#include "platform/highlight/attribute_store.h"
#include "platform/highlight/form_converter.h"
#include "platform/highlight/highlighter_menu.h"
#include "platform/highlight/highlighter_model.h"
#include "platform/highlight/highlighter_registry.h"
#include "platform/highlight/lexer_adapter.h"
#include "platform/storage/data_folder.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>

namespace cm {

namespace {
// Chooses and installs the syntax highlighter of an edit form. setHighlighter is the one place
// that swaps the editor's lexer adapter, records the language on the form and, when auto-loading
// is on, applies the stored colour settings. highlightOpenedFile picks a language from the file's
// extension and may replace a binary form file's contents with its text form. fillSyntaxMenu
// routes a menu choice back into setHighlighter, and loadTemplateHighlighter turns the remembered
// component name into the language used for new documents.
const QString FormFileComponent = QStringLiteral("SynDfmSyn1");

// Copies the four shell settings that applyHighlighterSettings reads into its own settings type.
HighlighterSettings highlighterSettingsOf(const ShellSettings& s) {
    HighlighterSettings h;
    h.rememberHighlighter = s.rememberHighlighter;
    h.autoLoad = s.autoLoadHighlighterSettings;
    h.useSettings = s.editWindowHighlighterUseSettings;
    h.settingsIndex = s.editWindowHighlighterSettings;
    return h;
}
} // namespace

void TCalamint_MainForm::setHighlighter(TEditForm* form, const QString& language) {
    Editor* editor = form->EditWindow;
    QsciLexer* old = editor->highlighterAdapter();
    HighlighterModel* model = highlighters().byLanguage(language);
    // An unknown or empty language gives no model, so the editor is left with no adapter and shows
    // plain text.
    QsciLexer* adapter = model ? createLexerAdapter(model->languageName(), editor) : nullptr;
    editor->setHighlighterAdapter(adapter);
    // Deletion of the previous adapter is deferred to the event loop, after the editor has
    // switched to the new one; an adapter reinstalled as the same object is kept.
    if (old && old != adapter)
        old->deleteLater();
    form->setHighlighterLanguage(model ? model->languageName() : QString());
    if (model && m_settings.autoLoadHighlighterSettings) {
        // Colours are read from the store on every open.
        IniFile store(registryFilePath());
        applyHighlighterSettings(model, highlighterSettingsOf(m_settings), store);
    }
}

void TCalamint_MainForm::highlightOpenedFile(TEditForm* form) {
    if (!m_settings.autoHighlighter)
        return;  // keeps the template's highlighter
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString suffix = QFileInfo(form->FileName).suffix();
    // A file with no suffix gets no model; otherwise the lookup key includes the dot, so
    // "notes.txt" looks up ".txt".
    HighlighterModel* model =
        suffix.isEmpty() ? nullptr : highlighters().highlighterForExtension(QLatin1Char('.') + suffix);
    setHighlighter(form, model ? model->languageName() : QString());
    if (model && model->componentName() == FormFileComponent && !form->IsHex) {
        // A binary form file is shown in its text form; a text one stays.
        QByteArray bytes;
        QString text;
        // The document is replaced only when the read succeeds and the conversion accepts the
        // bytes; the text is stored as UTF-8 whatever the form's previous encoding, and
        // restorePosition runs again on the new text.
        if (readRegularFile(form->FileName, &bytes) == ReadStatus::Ok && convertBinaryFormToText(bytes, &text)) {
            TextFormat format = form->format;
            format.encoding = TextEncoding::Utf8;
            setDocumentText(form, text.toUtf8(), format);
            form->restorePosition();
        }
    }
    // Every path past the early return reaches this, so each setOverrideCursor is paired with a
    // restore.
    QApplication::restoreOverrideCursor();
}

void TCalamint_MainForm::loadTemplateHighlighter() {
    m_templateLanguage.clear();
    // Without remembering, or with no stored component name, new documents get no template
    // language.
    if (!m_settings.rememberHighlighter || m_settings.editWindowHighlighter.isEmpty())
        return;
    if (HighlighterModel* model = highlighters().byComponent(m_settings.editWindowHighlighter))
        m_templateLanguage = model->languageName();
}

void TCalamint_MainForm::fillSyntaxMenu(QMenu* menu) {
    TEditForm* form = activeDocument();
    // The callback looks up the active document again when the item fires instead of capturing
    // form, so it applies to whichever document is active at that moment.
    fillHighlighterMenu(menu, form ? form->highlighterLanguage() : QString(), [this](const QString& language) {
        if (TEditForm* active = activeDocument()) {
            setHighlighter(active, language);
            UpdateCommandStates();
        }
    });
    // The submenu is filled either way but disabled for a hex view or when no document is open.
    menu->setEnabled(form && !form->IsHex);
}

} // namespace cm
