#include "preferences/ui/preferences_dialog.h"

#include "platform/editor/editor.h"
#include "platform/highlight/highlighter_registry.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/ini_file.h"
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

namespace cm {

namespace {
struct QuickItem {
    const char* command;
    bool QuickMarks::*value;
};
const QuickItem kQuickItems[] = {
    {"NoConfirmation", &QuickMarks::noConfirmation}, {"CheckIfFileExists", &QuickMarks::checkIfFileExists},
    {"AlwaysOpenHex", &QuickMarks::alwaysOpenHex},   {"SaveOnExit", &QuickMarks::saveOnExit},
    {"ShowFullPath", &QuickMarks::showFullPath},     {"Hex2Text", &QuickMarks::hex2Text},
};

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
    m_readOnlyLoaded = m_options.editor.readOnly;
    loadQuickMarks();

    PageList = new QListWidget(this);
    PageList->addItems(preferencesPageCaptions());
    PageList->setFixedWidth(150);
    PageControl = new QStackedWidget(this);

    PreferencesOptions& o = m_options;
    addPage(makeGeneralPage(o, m_quick, m_stores));
    addPage(makeDisplayPage(o.editor, m_stores));
    addPage(makeEditorPage(o, m_quick, m_stores));
    addPage(makeHexPage(m_quick, m_stores));
    addPage(makeCaretPage(o.editor, m_stores));
    addPage(makeGutterPage(o.editor, m_stores));
    addPage(makeBookmarksPage(o, m_stores));
    DocumentWindow* active = host.activeDocument();
    QString language = active ? active->highlighterLanguage() : QString();
    if (language.isEmpty()) {
        const QString component = host.settingsFile().readString(QStringLiteral("Settings"),
                                                                 QStringLiteral("EditWindow_Highlighter"));
        if (HighlighterModel* m = highlighters().byComponent(component))
            language = m->languageName();
    }
    m_highlighters = new HighlighterPage(language);
    if (o.rememberHighlighter && o.highlighterUseSettings)
        m_highlighters->selectPreset(o.highlighterSettings);
    addPage(m_highlighters);
    m_keyboard = new KeyboardPage(o.editor.keystrokes, programCommands(host.commands()));
    addPage(m_keyboard);
    addPage(makePlaceholderPage(tr("Text templates: the completion proposal's list file, lines in window, "
                                   "selection colour, end of token characters and shortcut belong here.")));
    addPage(makePlaceholderPage(tr("Auto-Correct Options: enabled, ignore case, maintain case, beep, "
                                   "correct on mouse down and the replacement list belong here.")));
    addPage(makePlaceholderPage(tr("Code-completion: the auto-completion list file, its end of token "
                                   "characters and case sensitivity belong here.")));
    addPage(makeSpellingPage(o, m_stores));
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

    int page = preferencesPageIndex(host.lastPreferencesTab());
    if (page == 7 && !active)
        page = 0;
    PageList->setCurrentRow(page);
    resize(760, 560);
}

void TPrefForm::addPage(QWidget* page) {
    PageControl->addWidget(page);
}

void TPrefForm::loadQuickMarks() {
    for (const QuickItem& q : kQuickItems) {
        const CommandId id(q.command);
        if (m_host.commands().contains(id))
            m_quick.*q.value = m_host.commands().action(id)->isChecked();
    }
}

void TPrefForm::storeQuickMarks() {
    for (const QuickItem& q : kQuickItems) {
        const CommandId id(q.command);
        if (m_host.commands().contains(id))
            m_host.commands().action(id)->setChecked(m_quick.*q.value);
    }
}

void TPrefForm::showHelp() {
    const QString topic = preferencesHelpTopic(PageControl->currentIndex());
    QDesktopServices::openUrl(QUrl::fromLocalFile(resourceFolder() + QStringLiteral("/help/") + topic
                                                  + QStringLiteral(".html")));
}

void TPrefForm::apply() {
    for (const auto& store : m_stores)
        store();
    m_options.editor.keystrokes = m_keyboard->bindings();
    HighlighterModel* chosen = m_highlighters->working();
    const int preset = m_highlighters->presetIndex();
    m_options.highlighterUseSettings = preset >= 0;
    if (preset >= 0)
        m_options.highlighterSettings = preset;
    storeQuickMarks();

    IniFile& ini = m_host.settingsFile();
    writePreferences(m_options, ini);
    if (m_highlighters->isEnabled())
        ini.writeString(QStringLiteral("Settings"), QStringLiteral("EditWindow_Highlighter"),
                        chosen ? chosen->componentName() : QString());
    QString error;
    if (!ini.save(&error))
        m_host.reportUnexpectedError(error);

    if (Editor* t = m_host.templateEditor())
        t->applyOptions(m_options.editor);
    // Documents keep their own read-only state unless the box was changed.
    const bool readOnlyChanged = m_options.editor.readOnly != m_readOnlyLoaded;
    for (DocumentWindow* doc : m_host.documents()) {
        Editor* e = doc ? doc->editor() : nullptr;
        if (!e)
            continue;
        EditorOptions o = m_options.editor;
        if (!readOnlyChanged)
            o.readOnly = e->options().readOnly;
        e->applyOptions(o);
    }
}

void TPrefForm::done(int result) {
    // Kept whichever way the dialog closes, Esc included.
    m_host.setLastPreferencesTab(PageControl->currentIndex());
    if (result == QDialog::Accepted)
        apply();
    QDialog::done(result);
}

} // namespace cm
