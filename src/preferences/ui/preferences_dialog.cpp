/*
 * Builds the Configuration dialog: it reads the preferences from the settings file into a working
 * copy and creates the pages over that copy. The list on the left drives the stack through its
 * current row. On OK, apply runs the store steps the page builders queued, then the quick-settings
 * menu, the search box width, the autocorrect page, the hex menu runs, the settings file, the
 * template editor, the recent-files limit, the applied signal and the open documents. Closing by
 * any route records the current page; only Accepted applies.
 */
#include "preferences/ui/preferences_dialog.h"

#include "language/core/speller_dictionary.h"
#include "platform/editor/editor.h"
#include "platform/highlight/highlighter_registry.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/ini_file.h"
#include "preferences/ui/autocorrect_page.h"
#include "preferences/ui/highlighter_page.h"
#include "preferences/ui/keyboard_page.h"
#include "tools/ui/file_assoc_page.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>

#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace cm {

namespace {
// Pairs a main-window command name with the QuickMarks field holding its check state, so loading
// and storing share one table through the member pointer.
struct QuickItem {
    const char* command;
    bool QuickMarks::*value;
};
const QuickItem kQuickItems[] = {
    {"NoConfirmation", &QuickMarks::noConfirmation}, {"CheckIfFileExists", &QuickMarks::checkIfFileExists},
    {"AlwaysOpenHex", &QuickMarks::alwaysOpenHex},   {"SaveOnExit", &QuickMarks::saveOnExit},
    {"ShowFullPath", &QuickMarks::showFullPath},     {"Hex2Text", &QuickMarks::hex2Text},
};

// One row per registered command: its caption with the & markers removed, or the id's text when it
// has no command entry, and its shortcut in native text.
QList<QStringList> programCommands(CommandRegistry& registry) {
    QList<QStringList> rows;
    for (CommandId id : registry.ids()) {
        const Command* c = registry.find(id);
        QString caption = c ? c->caption : id.str();
        caption.remove(QLatin1Char('&'));
        rows << QStringList{caption, registry.action(id)->shortcut().toString(QKeySequence::NativeText)};
    }
    return rows;
}

// The template editor's options are the defaults for reading the preferences; with no template
// editor, default-constructed options are used.
EditorOptions templateOptions(FeatureHost& host) {
    if (Editor* t = host.templateEditor())
        return t->options();
    return EditorOptions{};
}
} // namespace

TPrefForm::TPrefForm(FeatureHost& host, QWidget* parent)
    : QDialog(parent), m_host(host), m_options(readPreferences(host.settingsFile(), templateOptions(host))) {
    setObjectName(QStringLiteral("PrefForm"));
    setWindowTitle(tr("Configuration"));
    // Remembered so that applyToDocuments can tell whether the user changed these two boxes.
    m_readOnlyLoaded = m_options.editor.readOnly;
    m_insertModeLoaded = m_options.editor.insertMode;
    loadQuickMarks();

    PageList = new QListWidget(this);
    PageList->addItems(preferencesPageCaptions());
    PageList->setFixedWidth(150);
    PageControl = new QStackedWidget(this);

    PreferencesOptions& o = m_options;
    // The recent-files limit comes from the host, clamped to 1..100, e.g. 0 becomes 1 and 250
    // becomes 100.
    o.recentFilesLimit = std::clamp(host.recentFilesLimit(), 1, 100);
    // The search box's minimum width is preferred; its current width is used when no minimum is
    // set.
    if (QWidget* combo = searchCombo())
        o.searchWidth = combo->minimumWidth() > 0 ? combo->minimumWidth() : combo->width();
    const QString resources = resourceFolder() + QLatin1Char('/');
    // Empty file settings fall back to files in the resource folder.
    if (o.codeCompletionFile.isEmpty())
        o.codeCompletionFile = resources + QStringLiteral("Templates/General.txt");
    if (o.autoCompletionFile.isEmpty())
        o.autoCompletionFile = resources + QStringLiteral("Templates/Delphi32.dci");
    if (o.dictionaryFile.isEmpty())
        o.dictionaryFile = dictionaryFileSetting(IniFile(), resources);
    DocumentWindow* active = host.activeDocument();
    addPage(makeGeneralPage(o, m_quick, m_stores, host));
    addPage(makeDisplayPage(o, m_stores));
    addPage(makeEditorPage(o, m_quick, m_stores, host));
    addPage(makeHexPage(host.commands(), m_quick, m_stores, m_hexRuns, active != nullptr));
    addPage(makeCaretPage(o.editor, m_stores));
    addPage(makeGutterPage(o.editor, m_stores));
    addPage(makeBookmarksPage(o, m_stores));
    // The highlighter page opens on the active document's language, or else on the language of the
    // highlighter component saved in the settings.
    QString language = active ? active->highlighterLanguage() : QString();
    if (language.isEmpty()) {
        const QString component =
            host.settingsFile().readString(QStringLiteral("Settings"), QStringLiteral("EditWindow_Highlighter"));
        if (HighlighterModel* m = highlighters().byComponent(component))
            language = m->languageName();
    }
    m_highlighters = new HighlighterPage(language);
    // A stored preset is preselected only when both the remember and the use-settings options are
    // on.
    if (o.rememberHighlighter && o.highlighterUseSettings)
        m_highlighters->selectPreset(o.highlighterSettings);
    addPage(m_highlighters);
    m_keyboard = new KeyboardPage(o.editor.keystrokes, programCommands(host.commands()));
    addPage(m_keyboard);
    addPage(makeTemplatesPage(o, m_stores));
    m_autoCorrect = new AutoCorrectPage(host.services().find<AutoCorrectEngine>());
    addPage(m_autoCorrect);
    addPage(makeCodeCompletionPage(o, m_stores));
    addPage(makeSpellingPage(o, m_stores));
    // The file-association page works on its own ini file, which is deleted when that page is
    // destroyed.
    IniFile* registry = new IniFile(registryFilePath());
    auto* assoc = new FileAssociationsPage(highlighters().knownExtensions(), QApplication::applicationFilePath(),
                                           XdgFolders::fromEnvironment(), *registry);
    connect(assoc, &QObject::destroyed, [registry] { delete registry; });
    addPage(assoc);
    // Highlighters edit the shared models: only while a document shows them.
    PageList->item(7)->setFlags(active ? PageList->item(7)->flags() : Qt::NoItemFlags);
    m_highlighters->setEnabled(active != nullptr);

    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(tr("Cancel"), this);
    Button1 = new QPushButton(tr("&Help"), this);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this, &TPrefForm::showHelp);
    connect(PageList, &QListWidget::currentRowChanged, PageControl, &QStackedWidget::setCurrentIndex);

    auto* pages = new QHBoxLayout;
    pages->addWidget(PageList);
    pages->addWidget(PageControl, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pages, 1);
    layout->addLayout(buttons);

    // The last tab is reopened, except the highlighter page (index 7, the eighth page added) when
    // no document is open, which falls back to the first page.
    int page = preferencesPageIndex(host.lastPreferencesTab());
    if (page == 7 && !active)
        page = 0;
    PageList->setCurrentRow(page);
    resize(760, 560);
}

// Pages must be added in the same order as the captions in PageList, since the list's row selects
// the stack index.
void TPrefForm::addPage(QWidget* page) {
    PageControl->addWidget(page);
}

// Commands missing from the registry leave the QuickMarks defaults in place.
void TPrefForm::loadQuickMarks() {
    for (const QuickItem& q : kQuickItems) {
        const CommandId id(q.command);
        if (m_host.commands().contains(id))
            m_quick.*q.value = m_host.commands().action(id)->isChecked();
    }
}

void TPrefForm::storeQuickMarks() {
    // The items run their own handlers, which keep the main window's values.
    for (const QuickItem& q : kQuickItems) {
        const CommandId id(q.command);
        if (!m_host.commands().contains(id))
            continue;
        QAction* a = m_host.commands().action(id);
        if (a->isChecked() != m_quick.*q.value)
            a->trigger();
        // If the action's own handler did not leave it in the wanted state, the check mark is set
        // directly.
        if (a->isChecked() != m_quick.*q.value)
            a->setChecked(m_quick.*q.value);
    }
}

// Looked up by object name on the main window; null when there is no window or no such child.
QWidget* TPrefForm::searchCombo() const {
    QMainWindow* window = m_host.window();
    return window ? window->findChild<QWidget*>(QStringLiteral("SearchCombo")) : nullptr;
}

// Help is the current page's topic, opened as a local HTML file under the resource folder's help
// directory with the desktop's handler.
void TPrefForm::showHelp() {
    const QString topic = preferencesHelpTopic(PageControl->currentIndex());
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(resourceFolder() + QStringLiteral("/help/") + topic + QStringLiteral(".html")));
}

void TPrefForm::apply() {
    // Each step on its own: one that fails is reported and the rest still run.
    auto step = [this](const std::function<void()>& run) {
        try {
            run();
        } catch (const std::exception& e) {
            m_host.reportUnexpectedError(QString::fromLocal8Bit(e.what()));
        }
    };
    // Store steps run first so m_options holds the pages' values before any later step reads it; a
    // negative preset index means no preset and clears the use-settings flag.
    step([this] {
        for (const auto& store : m_stores)
            store();
        m_options.editor.keystrokes = m_keyboard->bindings();
        const int preset = m_highlighters->presetIndex();
        m_options.highlighterUseSettings = preset >= 0;
        if (preset >= 0)
            m_options.highlighterSettings = preset;
    });
    step([this] { storeQuickMarks(); });
    step([this] {
        if (QWidget* combo = searchCombo())
            combo->setFixedWidth(m_options.searchWidth);
    });
    step([this] { m_autoCorrect->apply(); });
    // The hex page queued its runs apart from the store steps, so they run only after the quick
    // marks, the search box and the autocorrect page are done.
    step([this] {
        for (const auto& run : m_hexRuns)
            run();
    });
    // The highlighter choice is written only when the page was enabled, that is when a document
    // was open; a failed save is reported and the later steps still run.
    step([this] {
        IniFile& ini = m_host.settingsFile();
        writePreferences(m_options, ini);
        if (m_highlighters->isEnabled()) {
            HighlighterModel* chosen = m_highlighters->working();
            ini.writeString(QStringLiteral("Settings"), QStringLiteral("EditWindow_Highlighter"),
                            chosen ? chosen->componentName() : QString());
        }
        QString error;
        if (!ini.save(&error))
            m_host.reportUnexpectedError(error);
    });
    step([this] {
        if (Editor* t = m_host.templateEditor())
            t->applyOptions(m_options.editor);
    });
    step([this] { m_host.setRecentFilesLimit(m_options.recentFilesLimit); });
    // Emitted before the documents are updated, so its receivers run first.
    step([this] { emit m_host.preferencesApplied(); });
    step([this] { applyToDocuments(); });
    step([this] { m_host.updateCommandStates(); });
}

void TPrefForm::applyToDocuments() {
    // The active document takes the template's highlighter too; each keeps
    // its own read-only state unless the box was changed.
    const bool readOnlyChanged = m_options.editor.readOnly != m_readOnlyLoaded;
    DocumentWindow* active = m_host.activeDocument();
    if (active && m_highlighters->isEnabled())
        m_host.applyTemplate(active, true);
    for (DocumentWindow* doc : m_host.documents()) {
        Editor* e = doc ? doc->editor() : nullptr;
        if (!e)
            continue;
        const bool readOnly = e->isReadOnly();
        EditorOptions o = m_options.editor;
        // Example: the box loaded unchecked and left unchecked keeps a document the user made
        // read-only as it is; checking it in the dialog makes every document read-only.
        o.readOnly = readOnlyChanged ? m_options.editor.readOnly : readOnly;
        e->applyOptions(o);
        m_host.applyTemplate(doc, false);
        // Set again after the template is applied, so the template cannot change the read-only
        // state chosen above.
        e->setReadOnly(o.readOnly);
        // The template does not override a mode the user toggled, unless the box changed.
        if (m_options.editor.insertMode != m_insertModeLoaded)
            e->setInsertMode(m_options.editor.insertMode);
        doc->refreshStatus();
    }
}

void TPrefForm::done(int result) {
    // Kept whichever way the dialog closes, Esc included.
    m_host.setLastPreferencesTab(PageControl->currentIndex());
    // apply runs before QDialog::done, while the pages are still intact.
    if (result == QDialog::Accepted)
        apply();
    QDialog::done(result);
}

} // namespace cm
