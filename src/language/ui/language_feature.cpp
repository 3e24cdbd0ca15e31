/*
 * Registers the language commands of the Execute menu and carries them out on the active text
 * editor: the dictionary spell checker with its main and user word lists, auto-correct of the
 * whole text, and the Hunspell check, anagrams and synonyms. install loads the dictionaries and
 * the auto-correct list, offers the engine as a service, adds the commands and a hook for every
 * new document. The Hunspell service is made on first use unless one was set. shutdown writes the
 * auto-correct list back only when it differs from what was loaded.
 */
#include "language/ui/language_feature.h"

#include "language/core/check_all_text.h"
#include "language/core/speller_dictionary.h"
#include "language/ui/auto_correct_hook.h"
#include "language/ui/check_dialog.h"
#include "language/ui/editor_edits.h"
#include "language/ui/speller_dialog.h"
#include "language/ui/word_list_dialog.h"
#include "platform/editor/editor.h"
#include "platform/files/file_paths.h"
#include "platform/files/regular_file.h"
#include "platform/longop/operation_form.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/ini_file.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>

namespace cm {

// The command ids are the keys under which the commands are registered and their actions looked
// up.
inline constexpr CommandId kSpellChecker{"SpellChecker1"};
inline constexpr CommandId kAutoCorrect{"EAutoCorrect"};
inline constexpr CommandId kSpellCheck{"SpellCheck"};
inline constexpr CommandId kAnagrams{"Anagrams"};
inline constexpr CommandId kSynonyms{"Synonims"};

namespace {
const QString kExecuteMenu = QStringLiteral("E&xecute");
const QString kAppTitle = QStringLiteral("Calamint");
constexpr Needs kTextView = Need::Document | Need::TextView;
} // namespace

// The anagram index path is fixed at construction; the file itself is loaded on the first anagram
// search.
LanguageFeature::LanguageFeature() : m_indexFile(resourceFolder() + QStringLiteral("/Dictionary/Anagrams.idx")) {}

LanguageFeature::~LanguageFeature() = default;

void LanguageFeature::install(FeatureHost& host) {
    m_host = &host;
    loadDictionaries();
    m_autoCorrect.load(host.settingsFile(), IniFile(registryFilePath()));
    // The loaded copy is what shutdown compares against to decide whether anything must be saved.
    m_autoCorrectLoaded = m_autoCorrect;
    host.services().provide<AutoCorrectEngine>(&m_autoCorrect);
    // After the preferences change, the dictionaries are reloaded only when the chosen main
    // dictionary file is another one.
    connect(&host, &FeatureHost::preferencesApplied, this, [this] {
        if (dictionarySetting() != m_dictionaryFile)
            loadDictionaries();
    });

    CommandRegistry& commands = host.commands();
    // Each command runs inside a try block, so an exception becomes an error report instead of
    // leaving the command handler.
    auto guarded = [this](void (LanguageFeature::*fn)()) {
        return [this, fn] {
            try {
                (this->*fn)();
            } catch (const std::exception& e) {
                m_host->reportUnexpectedError(QString::fromLocal8Bit(e.what()));
            }
        };
    };
    commands.add({.id = kSpellChecker,
                  .caption = tr("&Spell Checker..."),
                  .iconName = QStringLiteral("tools-check-spelling"),
                  .hint = tr("Check the spelling of the document against the dictionary"),
                  .needs = kTextView,
                  .run = guarded(&LanguageFeature::spellChecker)});
    commands.add({.id = kAutoCorrect,
                  .caption = tr("&AutoCorrect"),
                  .hint = tr("Apply the auto-correct list to the whole document"),
                  .needs = kTextView,
                  .run = guarded(&LanguageFeature::autoCorrectAll)});
    commands.add({.id = kSpellCheck,
                  .caption = tr("&Spell Checker..."),
                  .hint = tr("Check the spelling of the document with Hunspell"),
                  .needs = kTextView,
                  .run = guarded(&LanguageFeature::spellCheck)});
    commands.add({.id = kAnagrams,
                  .caption = tr("&Anagrams..."),
                  .hint = tr("List the anagrams of the word at the caret"),
                  .needs = kTextView,
                  .run = guarded(&LanguageFeature::anagrams)});
    commands.add({.id = kSynonyms,
                  .caption = tr("&Synonyms..."),
                  .hint = tr("List the synonyms of the word at the caret"),
                  .needs = kTextView,
                  .run = guarded(&LanguageFeature::synonyms)});
    commands.addToMenu(kExecuteMenu, {kSpellChecker, kAutoCorrect});

    // The caption holds a "/", which a menu path would split: made by hand.
    QMenu* execute = commands.menu(kExecuteMenu);
    QMenu* sub = execute->addMenu(tr("&Hunspell/MyThes..."));
    sub->setObjectName(QStringLiteral("MSWord"));
    for (CommandId id : {kSpellCheck, kAnagrams, kSynonyms})
        sub->addAction(commands.action(id));
    // The Hunspell submenu is enabled or disabled with the dictionary spell checker's action each
    // time the Execute menu opens.
    connect(execute, &QMenu::aboutToShow, sub,
            [sub, &commands] { sub->menuAction()->setEnabled(commands.action(kSpellChecker)->isEnabled()); });

    // Every new document with an editor gets its own AutoCorrectHook, owned by that editor.
    connect(&host, &FeatureHost::documentCreated, this, [this](DocumentWindow* document) {
        if (document && document->editor())
            new AutoCorrectHook(document->editor(), m_autoCorrect);
    });
}

void LanguageFeature::shutdown() {
    // Nothing is saved before install or when neither the options nor the items changed.
    if (!m_host ||
        (m_autoCorrect.options == m_autoCorrectLoaded.options && m_autoCorrect.items() == m_autoCorrectLoaded.items()))
        return;
    IniFile registry(registryFilePath());
    m_autoCorrect.save(m_host->settingsFile(), registry);
    QString error;
    // A failed save of the registry file is reported; the loaded copy is still updated below.
    if (!registry.save(&error))
        m_host->reportUnexpectedError(error);
    m_autoCorrectLoaded = m_autoCorrect;
}

QString LanguageFeature::dictionarySetting() const {
    return m_host ? dictionaryFileSetting(m_host->settingsFile(), resourceFolder())
                  : dictionaryFileSetting(IniFile(), resourceFolder());
}

void LanguageFeature::loadDictionaries() {
    m_dictionaryFile = dictionarySetting();
    m_speller.LoadMainDictionary(m_dictionaryFile);
    QString user = userDictionaryFileName(m_dictionaryFile);
    // A shipped dictionary's folder is not the user's: its user file lives in the data folder.
    const QString shipped = normalizedPath(resourceFolder()) + QLatin1Char('/');
    // A dictionary under the resources folder keeps its user word list in the data folder, under
    // the same file name.
    if (normalizedPath(m_dictionaryFile).startsWith(shipped))
        user = dataFolder() + QLatin1Char('/') + QFileInfo(user).fileName();
    m_speller.LoadUserDictionary(user);
}

void LanguageFeature::setLanguageService(std::unique_ptr<LanguageService> service) {
    m_service = std::move(service);
}

LanguageService& LanguageFeature::service() {
    if (!m_service)
        m_service = std::make_unique<HunspellService>();
    return *m_service;
}

void LanguageFeature::unavailable(const QString& text) {
    QMessageBox::information(m_host->window(), tr("Unavailable"), text);
}

void LanguageFeature::spellChecker() {
    Editor* editor = m_host->activeTextEditor();
    if (!editor)
        return;
    if (editor->isReadOnly()) {
        QApplication::beep();
        return;
    }
    // The preferences may have named another dictionary since it was loaded.
    if (dictionarySetting() != m_dictionaryFile)
        loadDictionaries();
    DocumentWindow* document = m_host->activeDocument();
    const QString text = editor->allText();
    TjanSpellerF dialog(document->highlighterLanguage(), m_host->window());
    // The dialog drives the check; the returned edits are relative to text, which is why the same
    // text goes to applyEditsToEditor.
    const SpellCheckResult result = m_speller.CheckText(text, dialog);
    if (result.outcome == SpellCheckOutcome::NoDictionary)
        QMessageBox::critical(m_host->window(), tr("Error"), tr("No dictionary loaded!"));
    // After Cancel or without a dictionary the edits are empty, so the editor is left as it was.
    applyEditsToEditor(*editor, text, result.edits);
    document->refreshStatus();
    if (!result.writeError.isEmpty())
        QMessageBox::warning(m_host->window(), kAppTitle, result.writeError);
    // The completion message appears only when the dictionary file is a regular file.
    if (isRegularFile(m_dictionaryFile))
        QMessageBox::information(m_host->window(), kAppTitle, tr("The spelling check is complete."));
}

void LanguageFeature::autoCorrectAll() {
    Editor* editor = m_host->activeTextEditor();
    if (!editor)
        return;
    if (editor->isReadOnly()) {
        QApplication::beep();
        return;
    }
    QString text = editor->allText();
    // correctAll returns one batch of edits per stage; each batch is relative to the text that the
    // earlier stages produced.
    const std::vector<TextEdits> stages = m_autoCorrect.correctAll(text);
    if (stages.empty())
        return;
    {
        UndoBlock block(*editor);
        for (const TextEdits& stage : stages) {
            applyEditsToEditor(*editor, text, stage);
            // text follows the editor after every stage, so the next stage's positions map onto
            // the editor's current text.
            text = applyTextEdits(text, stage);
        }
    }
    m_host->activeDocument()->refreshStatus();
}

void LanguageFeature::spellCheck() {
    Editor* editor = m_host->activeTextEditor();
    if (!editor)
        return;
    if (!service().hasSpelling()) {
        unavailable(tr("Hunspell Spell Checker is unavailable."));
        return;
    }
    if (editor->isReadOnly()) {
        QApplication::beep();
        return;
    }
    const QString text = editor->allText();
    // The session checks a copy of the text and collects its edits relative to it.
    CheckAllTextSession session(service(), text);
    // The dialog opens only when there is at least one unknown word, yet the summary below is
    // always shown.
    if (!text.isEmpty() && session.findNext()) {
        SpellCheckDialog dialog(m_host->window());
        dialog.run(session);
    }
    // Changes made before a Cancel are kept; an unchanged text stays as it was.
    applyEditsToEditor(*editor, text, session.edits());
    m_host->activeDocument()->refreshStatus();
    QMessageBox::information(m_host->window(), kAppTitle, checkAllTextSummary(session.changedWords()));
}

void LanguageFeature::anagrams() {
    Editor* editor = m_host->activeTextEditor();
    if (!editor)
        return;
    if (!service().hasSpelling()) {
        unavailable(tr("Hunspell Anagrams are unavailable."));
        return;
    }
    const QString word = editor->wordAt(editor->caretLine(), editor->caretColumn());
    // An empty word or a single space at the caret means there is nothing to search.
    if (word.isEmpty() || word == QLatin1String(" "))
        return;
    // Words longer than six characters ask first, and anything but Yes stops the search.
    if (word.size() > 6) {
        const QString question =
            tr("You should be warned that the word you selected is %1 characters long.").arg(word.size()) +
            tr(" This means that it may take a long time to find all the anagrams (more than 4,900) for this "
               "word. Are you sure you want ") +
            tr("to proceed anyway?");
        if (QMessageBox::warning(m_host->window(), tr("Warning"), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    LanguageService& speller = service();
    AnagramResult result;
    LongOperation op;
    // The search runs as a cancellable long operation; the speller decides which candidate words
    // count.
    const auto outcome = runLongOperation(
        op,
        [&](LongOperation& self) {
            // The index file is read only once, even when that read fails.
            if (!m_indexTried) {
                m_index.load(m_indexFile);
                m_indexTried = true;
            }
            result = findAnagrams(
                word, [&speller](const QString& w) { return speller.checkWord(w); }, &m_index,
                [&self] { return self.isCancelled(); });
        },
        m_host->window());
    // Cancel, or a search that stopped itself, shows nothing; only a failure is reported.
    if (outcome != LongOperation::Outcome::Finished || result.cancelled) {
        if (outcome == LongOperation::Outcome::Failed)
            m_host->reportUnexpectedError(op.errorText());
        return;
    }
    QMessageBox::information(m_host->window(), kAppTitle,
                             tr("Anagram Search Check Complete\n%1 words checked\n%2 anagrams found")
                                 .arg(result.wordsChecked)
                                 .arg(result.found));
    showWordList(editor, tr("Anagrams"), tr("&Insert Anagrams"), result.anagrams);
}

void LanguageFeature::synonyms() {
    Editor* editor = m_host->activeTextEditor();
    if (!editor)
        return;
    if (!service().hasSynonyms()) {
        unavailable(tr("MyThes Synonyms are unavailable."));
        return;
    }
    const QString word = editor->wordAt(editor->caretLine(), editor->caretColumn());
    bool found = false;
    // The synonyms of every meaning go to the word list in order.
    showWordList(editor, tr("Synonyms"), tr("&Insert Synonyms"), service().synonyms(word, &found));
}

void LanguageFeature::showWordList(Editor* editor, const QString& caption, const QString& insertCaption,
                                   const QStringList& results) {
    TAnagramsForm form(caption, insertCaption, results, m_host->window());
    form.exec();
    // The editor may have become read-only while the list was open, so it is checked only after
    // the list closes.
    if (!form.insertRequested())
        return;
    if (editor->isReadOnly()) {
        QApplication::beep();
        return;
    }
    // The results are inserted at the caret, separated by the editor's line ending.
    editor->insertAtCaret(results.join(editor->eolString()));
    m_host->activeDocument()->refreshStatus();
}

} // namespace cm
