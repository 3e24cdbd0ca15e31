/*
 * Registers the Find, Replace, Find Next and Find Previous commands plus a quick-search box, and
 * keeps one SearchState of texts, histories and options across uses. Find and Replace open a modal
 * dialog seeded from that state and from stored form values, and copy the dialog back into the
 * state on accept. They then search the document that was active before the dialog opened. Find
 * Next and Previous rerun the stored search without replacing. runSearch hands the editor a prompt
 * answered by a ReplaceConfirmer, which places one reused confirmation dialog near each match.
 * install must run first, since every handler dereferences m_host.
 */
#include "search/ui/search_feature.h"

#include "platform/editor/editor.h"
#include "platform/editor/regex_search.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/form_storage.h"
#include "platform/storage/ini_file.h"
#include "search/core/replace_placement.h"
#include "search/ui/find_dialog.h"
#include "search/ui/replace_confirm_dialog.h"
#include "search/ui/search_commands.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <memory>

namespace cm {

namespace {

const QString kSection = QStringLiteral("Find_Replace");

// Asks for every occurrence of one replace run; the dialog lives for the run.
class ReplaceConfirmer {
public:
    // skipIdentical: a replacement equal to the search text is passed over
    // unasked (not for patterns: their matches differ from the pattern's text).
    ReplaceConfirmer(DocumentWindow* document, QWidget* owner, bool skipIdentical)
        : m_document(document), m_owner(owner), m_skipIdentical(skipIdentical) {}

    // Turns the one-based line and column into a document position. Scintilla gives that
    // position's pixel point in the viewport, mapped to global coordinates. replaceConfirmPosition
    // then places the dialog from that point, the line height and the document window's screen
    // rectangle.
    ReplaceAction operator()(const QString& search, const QString& replace, int line, int column) {
        if (m_skipIdentical && search == replace)
            return ReplaceAction::Skip;
        Editor* editor = m_document->editor();
        const qint64 pos = editor->positionOf(line, column);
        const int x = int(editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, long(pos)));
        const int y = int(editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, long(pos)));
        const QPoint anchor = editor->viewport()->mapToGlobal(QPoint(x, y));
        const int lineHeight =
            int(editor->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, static_cast<unsigned long>(line - 1)));
        QWidget* window = m_document->widget();
        const QRect client(window->mapToGlobal(QPoint(0, 0)), window->size());
        // Created at the first asked occurrence and reused for the rest of the run. The unique_ptr
        // destroys it together with the confirmer.
        if (!m_dialog)
            m_dialog = std::make_unique<TConfirmReplaceDialog>(m_owner);
        m_dialog->setQuestion(search);
        m_dialog->move(replaceConfirmPosition(client, anchor, lineHeight, m_dialog->frameGeometry().size()));
        return m_dialog->ask();
    }

private:
    DocumentWindow* m_document;
    QWidget* m_owner;
    bool m_skipIdentical;
    std::unique_ptr<TConfirmReplaceDialog> m_dialog;
};

} // namespace

void SearchFeature::install(FeatureHost& host) {
    m_host = &host;
    CommandRegistry& commands = host.commands();
    QAction* find = commands.add({.id = kFind,
                                  .caption = tr("&Find..."),
                                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_F),
                                  .iconName = QStringLiteral("edit-find"),
                                  .hint = tr("Finds a string in the current file"),
                                  .needs = Need::Document,
                                  .run = [this] { Find1Click(); }});
    QAction* replace = commands.add({.id = kReplace,
                                     .caption = tr("&Replace..."),
                                     .shortcut = QKeySequence(Qt::CTRL | Qt::Key_R),
                                     .iconName = QStringLiteral("edit-find-replace"),
                                     .hint = tr("Replaces a string with another"),
                                     .needs = Need::TextView,
                                     .run = [this] { Replace1Click(); }});
    QAction* next = commands.add({.id = kSearchAgain,
                                  .caption = tr("Find &Next"),
                                  .shortcut = QKeySequence(Qt::Key_F3),
                                  .iconName = QStringLiteral("go-down-search"),
                                  .hint = tr("Finds the next occurence of a string"),
                                  .needs = Need::Document,
                                  .run = [this] { SearchAgain1Click(); }});
    QAction* previous = commands.add({.id = kFindPrevious,
                                      .caption = tr("Find &Previous"),
                                      .shortcut = QKeySequence(Qt::SHIFT | Qt::Key_F3),
                                      .iconName = QStringLiteral("go-up-search"),
                                      .hint = tr("Finds the previous occurance of a string"),
                                      .needs = Need::TextView,
                                      .run = [this] { FindPrevious1Click(); }});
    commands.addToMenu(QStringLiteral("&Search"), {kFind, kReplace, kMenuSeparator, kSearchAgain, kFindPrevious});

    // The buttons' tips; the shell's Find toolbar shows these commands and the box.
    const std::pair<QAction*, QString> buttons[] = {
        {find, tr("Find")}, {replace, tr("Replace")}, {next, tr("Find Next")}, {previous, tr("Find Previous")}};
    for (const auto& [action, tip] : buttons)
        action->setToolTip(tip);
    // Parented to the main window and hidden here. The Find toolbar decides where it shows.
    auto* box = new QLineEdit(host.window());
    box->setObjectName(QStringLiteral("SearchCombo"));
    box->setToolTip(tr("Input search string here"));
    box->setStatusTip(tr("Input search string here"));
    // Width comes from the settings file with a default of 150. It is clamped so a stored 0 or
    // negative value gives 1.
    box->setFixedWidth(std::max(
        1, m_host->settingsFile().readInt(QStringLiteral("Settings"), QStringLiteral("SearchCombo_EditWidth"), 150)));
    box->hide();
    host.addToolbarWidget(QStringLiteral("FindToolbar"), box);
    // Enter runs the quick search on the box's current text.
    connect(box, &QLineEdit::returnPressed, this, [this, box] { SearchComboAcceptText(box->text()); });
}

bool SearchFeature::patternCompiles(const QString& pattern) {
    // Only regular-expression searches are checked. On a compile error the message is shown and
    // runSearch stops before touching the editor.
    if (!m_state.RegularExpression)
        return true;
    const QString error = regexPatternError(pattern);
    if (error.isEmpty())
        return true;
    QMessageBox::warning(m_host->window(), tr("Search"), error);
    return false;
}

void SearchFeature::showDialog(bool replace) {
    if (!m_host->activeTextEditor())
        return;
    DocumentWindow* document = m_host->activeDocument();
    std::unique_ptr<TTextSearchDialog> dialog(replace ? new TTextReplaceDialog(m_host->window())
                                                      : new TTextSearchDialog(m_host->window()));
    // Null for Find; it gates every replace-only field below.
    auto* replaceDialog = replace ? static_cast<TTextReplaceDialog*>(dialog.get()) : nullptr;
    dialog->setSearchBackwards(m_state.Backwards);
    dialog->setSearchCaseSensitive(m_state.CaseSensitive);
    dialog->setSearchFromCursor(m_state.FromCaret);
    dialog->setSearchSelectedOnly(m_state.SelectedOnly);
    dialog->setSearchRegularExpression(m_state.RegularExpression);
    dialog->setSearchText(m_state.SearchText);
    dialog->setSearchTextHistory(m_state.SearchHistory);
    if (replaceDialog) {
        replaceDialog->setReplaceText(m_state.ReplaceText);
        replaceDialog->setReplaceTextHistory(m_state.ReplaceHistory);
    }
    dialog->setSearchWholeWords(m_state.WholeWords);

    // Stored values go over the state's; they are written back however the dialog closes.
    FormStorage storage(kSection);
    dialog->bindStorage(storage);
    const QString iniPath = m_host->settingsFile().path();
    // Without a settings path, values come from the host's settings object. With one, they come
    // from an IniFile built from that path.
    storage.restore(iniPath.isEmpty() ? m_host->settingsFile() : IniFile(iniPath));
    const int result = dialog->exec();
    // Saving needs a path. A failed update is reported through the host rather than stopping the
    // search.
    if (!iniPath.isEmpty()) {
        QString error;
        if (!IniFile::update(
                iniPath, [&storage](IniFile& ini) { storage.save(ini); }, &error))
            m_host->reportUnexpectedError(error);
    }
    if (result != QDialog::Accepted)
        return;

    m_state.Backwards = dialog->searchBackwards();
    m_state.CaseSensitive = dialog->searchCaseSensitive();
    m_state.FromCaret = dialog->searchFromCursor();
    m_state.SelectedOnly = dialog->searchSelectedOnly();
    m_state.WholeWords = dialog->searchWholeWords();
    m_state.RegularExpression = dialog->searchRegularExpression();
    m_state.SearchText = dialog->searchText();
    m_state.SearchHistory = dialog->searchTextHistory();
    if (replaceDialog) {
        m_state.ReplaceText = replaceDialog->replaceText();
        m_state.ReplaceHistory = replaceDialog->replaceTextHistory();
    }
    // Freed before the search, so during a replace run only the confirmation dialog exists.
    dialog.reset();

    // The dialog's From-caret option applies to this search only. Once a search has run, later
    // Find Next and Previous start from the caret. For example, with From-caret off, the first
    // search uses the dialog's choice, then m_fromCaretNext becomes true.
    m_fromCaretNext = m_state.FromCaret;
    // Skipped when the text is empty or the active document changed while the dialog was open.
    if (!m_state.SearchText.isEmpty() && m_host->activeDocument() == document) {
        runSearch(document, replace, m_state.Backwards);
        m_fromCaretNext = true;
    }
}

void SearchFeature::searchAgain(bool backwards) {
    if (!m_host->activeTextEditor())
        return;
    // Always search-only, reusing the stored text and options.
    runSearch(m_host->activeDocument(), false, backwards);
}

void SearchFeature::runSearch(DocumentWindow* document, bool replace, bool backwards) {
    Editor* editor = document->editor();
    if (!patternCompiles(m_state.SearchText))
        return;
    const SearchOptions options = searchRunOptions(m_state, replace, backwards, m_fromCaretNext);
    int found = 0;
    {
        // Skipping identical replacements applies only to plain-text searches.
        ReplaceConfirmer confirm(document, m_host->window(), !m_state.RegularExpression);
        const ReplacePrompt prompt = [&confirm](const QString& s, const QString& r, int line, int column) {
            return confirm(s, r, line, column);
        };
        found = editor->searchReplace(m_state.SearchText, m_state.ReplaceText, options, prompt);
    }
    // On no match, the selection collapses to its start when searching backwards or to its end
    // otherwise.
    if (found == 0) {
        QApplication::beep();
        int startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
        editor->selectionBounds(&startLine, &startColumn, &endLine, &endColumn);
        if (backwards)
            editor->setCaret(startLine, startColumn);
        else
            editor->setCaret(endLine, endColumn);
    }
    // Runs whether or not anything was found.
    document->refreshStatus();
}

// Searches with default options and an empty replacement, reading and changing nothing in m_state.
void SearchFeature::SearchComboAcceptText(const QString& text) {
    DocumentWindow* document = m_host->activeDocument();
    if (text.isEmpty() || !document)
        return;
    Editor* editor = m_host->activeTextEditor();
    if (!editor)
        return;
    if (editor->searchReplace(text, QString(), SearchOptions()) <= 0)
        QMessageBox::information(m_host->window(), tr("Search"), tr("String not found!"));
    document->refreshStatus();
}

} // namespace cm
