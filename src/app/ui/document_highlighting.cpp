/*
 * Picks and installs the syntax highlighter for each document window: the one registered for the
 * file's extension, one chosen from the submenu, or the template's remembered one. set() swaps the
 * editor's lexer adapter, records the language on the form and, with auto-load on, applies the
 * stored colour settings. Every lookup goes through the shared highlighter registry. All decisions
 * read the ShellSettings reference held by the object, so those settings must outlive it.
 */
#include "app/ui/document_highlighting.h"

#include "app/core/shell_settings.h"
#include "app/ui/edit_form.h"
#include "platform/editor/editor.h"
#include "platform/highlight/attribute_store.h"
#include "platform/highlight/highlighter_menu.h"
#include "platform/highlight/highlighter_model.h"
#include "platform/highlight/highlighter_registry.h"
#include "platform/highlight/lexer_adapter.h"
#include "platform/storage/data_folder.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>

namespace cm {

namespace {
// convertsBinaryForm compares a model's componentName() with this exact string to recognise the
// form-file highlighter.
const QString FormFileComponent = QStringLiteral("SynDfmSyn1");

// Copies the four highlighter-related shell settings into the struct that applyHighlighterSettings
// takes.
HighlighterSettings highlighterSettingsOf(const ShellSettings& s) {
    HighlighterSettings h;
    h.rememberHighlighter = s.rememberHighlighter;
    h.autoLoad = s.autoLoadHighlighterSettings;
    h.useSettings = s.editWindowHighlighterUseSettings;
    h.settingsIndex = s.editWindowHighlighterSettings;
    return h;
}

// A file with no extension gets no model. Otherwise the suffix is looked up with a leading dot, so
// "b.pas" is looked up as ".pas", and "x.tar.gz" as ".gz", because QFileInfo::suffix keeps only
// the part after the last dot.
HighlighterModel* modelForFile(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix();
    return suffix.isEmpty() ? nullptr : highlighters().highlighterForExtension(QLatin1Char('.') + suffix);
}
} // namespace

// Cleared first, so a disabled or unknown remembered highlighter leaves the template with no
// language rather than a stale one.
void DocumentHighlighting::loadTemplate() {
    m_templateLanguage.clear();
    if (!m_settings.rememberHighlighter || m_settings.editWindowHighlighter.isEmpty())
        return;
    if (HighlighterModel* model = highlighters().byComponent(m_settings.editWindowHighlighter))
        m_templateLanguage = model->languageName();
}

// An empty or unknown language gives a null model, which removes the adapter from the editor and
// clears the form's language.
void DocumentHighlighting::set(TEditForm& form, const QString& language) {
    Editor* editor = form.editor();
    QsciLexer* old = editor->highlighterAdapter();
    HighlighterModel* model = highlighters().byLanguage(language);
    QsciLexer* adapter = model ? createLexerAdapter(model->languageName(), editor) : nullptr;
    editor->setHighlighterAdapter(adapter);
    // Deletion is deferred to the event loop. The inequality check keeps the adapter just
    // installed from being deleted.
    if (old && old != adapter)
        old->deleteLater();
    form.setHighlighterLanguage(model ? model->languageName() : QString());
    if (model && m_settings.autoLoadHighlighterSettings) {
        // Colours are read from the store on every open.
        IniFile store(registryFilePath());
        applyHighlighterSettings(model, highlighterSettingsOf(m_settings), store);
    }
}

// Without AutoHighlighter, opened files keep the template's highlighter, so no file is treated as
// a form file.
bool DocumentHighlighting::convertsBinaryForm(const QString& fileName) const {
    if (!m_settings.autoHighlighter)
        return false;
    HighlighterModel* model = modelForFile(fileName);
    return model && model->componentName() == FormFileComponent;
}

void DocumentHighlighting::setForOpenedFile(TEditForm& form) {
    if (!m_settings.autoHighlighter)
        return; // keeps the template's highlighter
    // The wait cursor covers creating the lexer and loading settings in set().
    QApplication::setOverrideCursor(Qt::WaitCursor);
    HighlighterModel* model = modelForFile(form.fileName());
    set(form, model ? model->languageName() : QString());
    QApplication::restoreOverrideCursor();
}

void DocumentHighlighting::fillMenu(QMenu* menu, TEditForm* active, const std::function<void()>& chosen) {
    // A QPointer turns null if the form closes while the menu is open, so a late choice is dropped
    // instead of touching a deleted window.
    QPointer<TEditForm> target = active;
    fillHighlighterMenu(menu, active ? active->highlighterLanguage() : QString(),
                        [this, target, chosen](const QString& language) {
                            if (target) {
                                set(*target, language);
                                chosen();
                            }
                        });
}

} // namespace cm
