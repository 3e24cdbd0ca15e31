/*
 * Builds and runs the editor's main window. The constructor creates a hidden template editor, the
 * status bar, the document area, the command registry, the shell host and the document controller,
 * in that order, because the controller takes references to the earlier parts. It then creates the
 * menus, installs the features, binds storage and loads settings and data files. Signals from the
 * controller and the area feed showDocumentStatus and documentsEmptied, which keep the status
 * panels, the title and the command states in step with the active document. The m_closing and
 * m_tornDown flags stop that work during shutdown.
 */
#include "app/ui/main_form.h"

#include "app/core/error_log.h"
#include "app/ui/dialog_focus_return.h"
#include "app/ui/document_area.h"
#include "app/ui/document_controller.h"
#include "app/ui/edit_form.h"
#include "app/ui/features.h"
#include "app/ui/main_status_bar.h"
#include "app/ui/opened_files.h"
#include "app/ui/shell_commands.h"
#include "app/ui/shell_host.h"
#include "app/ui/toolbars.h"
#include "platform/editor/editor.h"
#include "platform/highlight/highlighter_model.h"
#include "platform/highlight/highlighter_registry.h"
#include "platform/shell/command_registry.h"
#include "platform/shell/feature_module.h"
#include "platform/shell/own_icons.h"
#include "platform/storage/data_folder.h"
#include "platform/widgets/bgr_color.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QStatusTipEvent>

namespace cm {

// m_ini is built in the initializer list from settingsFilePath(), so every later step can read the
// settings file.
TCalamint_MainForm::TCalamint_MainForm(QWidget* parent) : QMainWindow(parent), m_ini(settingsFilePath()) {
    setObjectName(QStringLiteral("Calamint_MainForm"));
    setWindowTitle(QStringLiteral("Calamint"));
    setAcceptDrops(true);
    setMinimumSize(250, 200);
    resize(1200, 760);

    // The template is parented to the window but never shown; the controller is handed it, and
    // documents are made to match it.
    m_editTemplate = new Editor(this);
    m_editTemplate->setObjectName(QStringLiteral("EditTemplate"));
    m_editTemplate->hide();
    // Documents are designed with line numbers; the template they copy says so too.
    EditorOptions designed = m_editTemplate->options();
    designed.gutter.showLineNumbers = true;
    m_editTemplate->applyOptions(designed);

    // The desktop's icon theme first; a desktop without one still gets icons.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    // Every window without its own icon shows it, document windows included.
    QApplication::setWindowIcon(programIcon());
    m_status = new MainStatusBar(this);
    setStatusBar(m_status);
    m_area = new DocumentArea(this);
    setCentralWidget(m_area);
    m_commands = new CommandRegistry(this, menuBar());
    m_editorPopup = m_commands->menu(QString::fromLatin1(kEditorPopupMenu), QStringLiteral("EditorPopup"));
    m_host = new ShellHost(this);
    // The controller keeps references to the area, host, settings, quick settings and positions,
    // so those must exist before this call. Its error callback goes through reportUnexpectedError.
    m_controller = new DocumentController(
        DocumentController::Parts{this, *m_area, *m_host, m_ini, m_settings, m_quick, m_positions, m_editTemplate,
                                  m_editorPopup, [this](const QString& message) { reportUnexpectedError(message); }},
        this);
    connect(m_controller, &DocumentController::documentStatusChanged, this, &TCalamint_MainForm::showDocumentStatus);
    connect(m_area, &DocumentArea::documentActivated, this, &TCalamint_MainForm::documentActivated);
    connect(m_area, &DocumentArea::emptied, this, &TCalamint_MainForm::documentsEmptied);
    // Each time the application becomes active again, deleted files are checked. The queued call
    // lets the activation finish first, and it is skipped once closing has begun.
    connect(qApp, &QApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && !m_closing)
            QMetaObject::invokeMethod(m_controller, &DocumentController::checkDeletedFiles, Qt::QueuedConnection);
    });

    // Menus come before features because features add their commands to these menus. Settings load
    // afterwards, and applyCachedSettings needs the controller.
    createMenus();
    installFeatures();
    bindStorages();

    m_settings.load(m_ini);
    applyCachedSettings();
    // After OK in the preferences, only the preference keys are reloaded. If no highlighter
    // matches the chosen component, the template language becomes an empty name.
    connect(m_host, &FeatureHost::preferencesApplied, this, [this] {
        m_settings.reloadPreferenceKeys(m_ini);
        applyCachedSettings();
        HighlighterModel* chosen = highlighters().byComponent(m_settings.editWindowHighlighter);
        m_controller->highlighting().setTemplateLanguage(chosen ? chosen->languageName() : QString());
    });
    m_positions.load(dataFilePath(QStringLiteral("Position.dat")));
    // The settings keep colors as BGR values, so they are converted before the template uses them.
    m_editTemplate->setCurrentLineColors(bgrToColor(m_settings.specialColorFG), bgrToColor(m_settings.specialColorBG));
    loadDataFiles();
    // Starts in the no-document state: a "Ready" hint, cleared document panels and the plain
    // title.
    documentsEmptied();
    // The focus helper is parented to the window. It receives the active document's view widget,
    // or null with no document. It also receives a test that turns false once closing or teardown
    // starts.
    new DialogFocusReturn(
        this,
        [this]() -> QWidget* {
            TEditForm* form = activeDocument();
            return form ? form->view().widget() : nullptr;
        },
        [this] { return !m_closing && !m_tornDown; });
}

void TCalamint_MainForm::applyCachedSettings() {
    // Positions and the recent-files list keep their own copies, so they must be refreshed
    // whenever m_settings changes.
    m_positions.setRememberCaret(m_settings.rememberCaretPosition);
    m_positions.setRememberBookmarks(m_settings.rememberBookmarks);
    m_controller->recentFiles().setLimit(m_settings.recentFilesLimit);
}

TCalamint_MainForm::~TCalamint_MainForm() {
    // Documents die with us; their notifications must not reach a half-destroyed window.
    m_controller->disconnect(this);
    m_area->disconnect(this);
    // Hiding the docks as the window goes must not ask the features, which are gone by then.
    m_tornDown = true;
}

FeatureHost& TCalamint_MainForm::host() {
    return *m_host;
}

TEditForm* TCalamint_MainForm::OpenFile(const QString& fileName) {
    return m_controller->open(fileName);
}

TEditForm* TCalamint_MainForm::activeDocument() const {
    return m_area->activeDocument();
}

QList<TEditForm*> TCalamint_MainForm::documents() const {
    return m_area->documents();
}

// Menus, in the designed order; features add their commands to them.
void TCalamint_MainForm::createMenus() {
    // Each menu has its path, where "&" marks the accelerator, and its object name; the order here
    // is the order on the menu bar.
    const struct {
        const char* path;
        const char* objectName;
    } menus[] = {{"&File", "File1"},         {"&Edit", "Edit1"},     {"&Search", "Search1"}, {"&View", "View1"},
                 {"&Advanced", "Advanced1"}, {"&Window", "Window1"}, {"&Help", "Help1"}};
    for (const auto& m : menus)
        m_commands->menu(QString::fromLatin1(m.path), QString::fromLatin1(m.objectName));
    namespace g = menu_group;
    m_commands->declareMenuGroups(QStringLiteral("&View"), {{g::kViewHighlighting}, {g::kViewFonts, false}});
    m_commands->declareMenuGroups(QStringLiteral("&Help"), {{g::kHelpContents}, {g::kHelpAbout}});
}

void TCalamint_MainForm::installFeatures() {
    // The shell's own commands first, then every feature, one line each in features.cpp.
    m_features.push_back(std::make_unique<FileCommands>(*m_controller));
    m_features.push_back(std::make_unique<EditCommands>(*m_controller, m_editorPopup));
    m_features.push_back(std::make_unique<ViewCommands>(*m_controller));
    m_features.push_back(std::make_unique<WindowCommands>(*m_area, *m_controller));
    m_features.push_back(std::make_unique<OpenedFilesPanel>());
    for (auto& feature : createFeatures())
        m_features.push_back(std::move(feature));
    // Last: the bars show the commands every feature registered.
    m_features.push_back(std::make_unique<Toolbars>());
    // The syntax submenu is rebuilt from the active document each time it opens. The callback
    // refreshes command states after a language is chosen.
    QMenu* syntax = m_commands->menu(QStringLiteral("&View/Syntax &Highlighting..."),
                                     QStringLiteral("SyntaxHighlighting"), menu_group::kViewHighlighting);
    connect(syntax, &QMenu::aboutToShow, this, [this, syntax] {
        m_controller->highlighting().fillMenu(syntax, activeDocument(), [this] { UpdateCommandStates(); });
        // The enabled state comes from the context that UpdateCommandStates last pushed, so a hex
        // view shows the menu disabled.
        syntax->setEnabled(m_commands->context().textView);
    });
    for (const auto& feature : m_features)
        feature->install(*m_host);
    createQuickSettings();
    // Tab context menus reuse the File and Edit menus, so commands added by features also appear
    // there.
    m_area->setTabPopupMenus(m_commands->menu(QStringLiteral("&File")), m_commands->menu(QStringLiteral("&Edit")));
}

void TCalamint_MainForm::UpdateCommandStates() {
    // After the destructor has run, the registry may be updating features that are already gone,
    // so nothing is evaluated.
    if (m_tornDown)
        return;
    // With no active document, the default context is pushed; textView and hexView are always
    // opposite when a document exists.
    CommandContext context;
    if (TEditForm* form = activeDocument()) {
        const DocumentView& view = form->view();
        context.document = true;
        context.hexView = form->isHexView();
        context.textView = !context.hexView;
        context.selection = view.hasSelection();
        context.writable = !view.isReadOnly();
        context.modified = view.isModified();
    }
    m_commands->update(context);
}

// Status bar ---------------------------------------------------------------

void TCalamint_MainForm::showDocumentStatus(TEditForm* form) {
    // Status from background documents is dropped; only the active document drives the panels.
    if (form != activeDocument())
        return;
    const ViewStatus s = form->view().status(form->document());
    const QLocale locale;
    // The view's size text wins when present. For a saved file without one, the size is read from
    // disk. If the file is gone, the panel shows "Size: " and the date part stays empty after
    // "Last Mod: ". Untitled documents leave both panels as the view sets them.
    QString lastModified, size = s.size;
    if (!form->isUntitled()) {
        const QFileInfo info(form->fileName());
        lastModified = tr("Last Mod: ");
        if (info.isFile())
            lastModified += locale.toString(info.lastModified().date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                            locale.toString(info.lastModified().time(), QLocale::LongFormat);
        if (size.isEmpty())
            size = tr("Size: ") + (info.isFile() ? locale.toString(info.size()) : QString());
    }
    m_status->setPanel(MainStatusBar::LastModified, lastModified);
    m_status->setPanel(MainStatusBar::Size, size);
    m_status->setPanel(MainStatusBar::Modified, s.modified);
    m_status->setPanel(MainStatusBar::Caret, s.caret);
    m_status->setPanel(MainStatusBar::Mode, s.mode);
    m_status->setPanel(MainStatusBar::Wrap, s.wrap);
    m_status->setPanel(MainStatusBar::HexInsert, s.hexInsert);
    m_status->setPanel(MainStatusBar::HexCaret, s.hexCaret);
    m_status->setPanel(MainStatusBar::Encoding, s.encoding);
    // Panels first, then command states, tab captions and title, so every part reflects the same
    // document.
    UpdateCommandStates();
    m_area->refreshCaptions();
    refreshTitle();
}

void TCalamint_MainForm::refreshTitle() {
    const QString app = QStringLiteral("Calamint");
    TEditForm* form = activeDocument();
    // For example, "notes.txt - Calamint", or the full path when showFullPath is set; with no
    // document, only "Calamint".
    setWindowTitle(form ? form->document().caption(m_quick.showFullPath, false) + QStringLiteral(" - ") + app : app);
}

void TCalamint_MainForm::documentActivated(TEditForm* form) {
    // Features hear of the change before the status bar refreshes.
    emit m_host->activeDocumentChanged(form);
    showDocumentStatus(form);
}

void TCalamint_MainForm::documentsEmptied() {
    UpdateCommandStates();
    m_status->setPanel(MainStatusBar::Hint, tr("Ready"));
    m_status->clearDocumentPanels();
    setWindowTitle(QStringLiteral("Calamint"));
}

void TCalamint_MainForm::reportUnexpectedError(const QString& message) {
    // With logging on, the message is appended to Errors.log in the data folder and no dialog
    // appears.
    if (m_quick.logErrors) {
        appendErrorLog(dataFilePath(QStringLiteral("Errors.log")), message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Calamint"), message, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("ErrorDialog"));
    box.exec();
}

void TCalamint_MainForm::openCommandLine(const QString& fileName) {
    raiseWindow();
    // The window is raised even for an empty or whitespace-only name; only a real name is opened.
    if (!fileName.trimmed().isEmpty())
        OpenFile(fileName);
}

void TCalamint_MainForm::raiseWindow() {
    // A minimized window is restored first, because raise and activate alone would leave it
    // minimized.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void TCalamint_MainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The hint panel takes the width not used by the fixed panels; a 1200-pixel window gives it
    // 520.
    m_status->setHintWidth(width() - 680);
}

bool TCalamint_MainForm::event(QEvent* event) {
    // Menu and toolbar status tips go to the Hint panel instead of QMainWindow's own message; an
    // empty tip, sent when the pointer leaves, restores "Ready".
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        m_status->setPanel(MainStatusBar::Hint, tip.isEmpty() ? tr("Ready") : tip);
        return true;
    }
    return QMainWindow::event(event);
}

void TCalamint_MainForm::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry URLs are accepted, so text drops are refused here.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TCalamint_MainForm::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // The drop is accepted whole; URLs that are not local files are skipped without a message.
    event->acceptProposedAction();
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            OpenFile(url.toLocalFile());
}

} // namespace cm
