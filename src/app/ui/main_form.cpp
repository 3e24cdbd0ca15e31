#include "app/ui/main_form.h"

#include "app/core/command_line.h"
#include "app/core/error_log.h"
#include "app/ui/edit_form.h"
#include "app/ui/main_status_bar.h"
#include "app/ui/shell_host.h"
#include "platform/shell/command_registry.h"
#include "platform/shell/feature_module.h"
#include "platform/widgets/bgr_color.h"
#include <QMenu>  // before the editor header, which uses QPointer<QMenu>
#include "platform/editor/editor.h"
#include "platform/editor/editor_options_io.h"
#include "hex/ui/hex_edit.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/line_file.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QVBoxLayout>

namespace cm {

namespace {
QString dataFile(const char* name) {
    return dataFilePath(QString::fromLatin1(name));
}

} // namespace

TCalamint_MainForm::TCalamint_MainForm(QWidget* parent) : QMainWindow(parent), m_ini(settingsFilePath()) {
    setObjectName(QStringLiteral("Calamint_MainForm"));
    setWindowTitle(QStringLiteral("Calamint"));
    setAcceptDrops(true);
    setMinimumSize(250, 200);
    resize(1200, 760);

    m_editTemplate = new Editor(this);
    m_editTemplate->setObjectName(QStringLiteral("EditTemplate"));
    m_editTemplate->hide();
    // Documents are designed with line numbers; the template they copy says so too.
    EditorOptions designed = m_editTemplate->options();
    designed.gutter.showLineNumbers = true;
    m_editTemplate->applyOptions(designed);

    m_status = new MainStatusBar(this);
    setStatusBar(m_status);
    createCentralArea();
    m_commands = new CommandRegistry(this, menuBar());
    m_host = new ShellHost(this);
    createActions();
    createMenus();
    installFeatures();
    bindStorages();

    m_settings.load(m_ini, resourceFolder());
    loadPositions();
    m_editTemplate->setCurrentLineColors(bgrToColor(m_settings.specialColorFG), bgrToColor(m_settings.specialColorBG));
    loadDataFiles();
    DisableDocumentCommands();
}

TCalamint_MainForm::~TCalamint_MainForm() {
    // Documents die with us; their notifications must not reach a half-destroyed window.
    for (TEditForm* form : documents())
        form->disconnect(this);
    m_mdi->disconnect(this);
    m_tabs->disconnect(this);
}

void TCalamint_MainForm::createCentralArea() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabs = new QTabBar(central);
    m_tabs->setObjectName(QStringLiteral("WinMDI"));
    m_tabs->setDocumentMode(true);
    m_tabs->setExpanding(false);
    m_tabs->setElideMode(Qt::ElideMiddle);
    m_tabs->setMovable(false);
    m_tabs->setTabsClosable(false);
    m_noFilesPanel = new QLabel(tr("No files are open"), central);
    m_noFilesPanel->setObjectName(QStringLiteral("Panel1"));
    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(QStringLiteral("MDIArea"));
    m_mdi->setActivationOrder(QMdiArea::StackingOrder);
    layout->addWidget(m_tabs);
    layout->addWidget(m_noFilesPanel);
    layout->addWidget(m_mdi, 1);
    setCentralWidget(central);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &TCalamint_MainForm::subWindowActivated);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        const QList<TEditForm*> docs = documents();
        for (TEditForm* form : docs)
            if (m_tabs->tabData(index).value<QObject*>() == form && form->subWindow() != m_mdi->activeSubWindow())
                m_mdi->setActiveSubWindow(form->subWindow());
    });
}

void TCalamint_MainForm::bindStorages() {
    struct Quick {
        const char* name;
        bool* value;
    };
    const Quick settingsChecks[] = {
        {"CheckIfFileExists", &m_quick.checkIfFileExists}, {"AlwaysOpenHex", &m_quick.alwaysOpenHex},
        {"NoConfirmation", &m_quick.noConfirmation},       {"SaveOnExit", &m_quick.saveOnExit},
        {"ShowFullPath", &m_quick.showFullPath},           {"Hex2Text", &m_quick.hex2Text},
    };
    auto bindCheck = [this](FormStorage& storage, const char* name, bool* value) {
        const QString component = QString::fromLatin1(name);
        storage.bindBool(
            component + QStringLiteral("_Checked"), [value] { return *value; },
            [this, value, component](bool v) {
                *value = v;
                if (QAction* a = action(component))
                    a->setChecked(v);
            });
    };
    for (const Quick& q : settingsChecks)
        bindCheck(m_formStorage, q.name, q.value);
    bindCheck(m_editStorage, "LogErrors", &m_quick.logErrors);

    // Window placement, in the storage's own encoding.
    // Client geometry as numbers: restoring a frame geometry drifts by the frame.
    m_formStorage.bind(
        QStringLiteral("Calamint_MainForm_Placement"),
        [this] {
            const QRect r = isMaximized() || isMinimized() ? normalGeometry() : geometry();
            return QStringLiteral("%1,%2,%3,%4,%5").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(isMaximized() ? 1 : 0);
        },
        [this](const QString& v) {
            const QStringList parts = v.split(QLatin1Char(','));
            if (parts.size() != 5)
                return;
            const QRect r(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
            if (r.width() >= minimumWidth() && r.height() >= minimumHeight())
                setGeometry(r);
            if (parts[4] == QLatin1String("1"))
                setWindowState(windowState() | Qt::WindowMaximized);
        });
    m_formStorage.bind(
        QStringLiteral("Calamint_MainForm_Layout"), [this] { return QString::fromLatin1(saveState().toBase64()); },
        [this](const QString& v) { restoreState(QByteArray::fromBase64(v.toLatin1())); });
}

void TCalamint_MainForm::loadDataFiles() {
    // Every read here ignores its own failure and leaves the list as it was.
    m_recentFiles.setItems(readLineFile(dataFile("RecentFiles.dat")));
    m_recentProjects.setItems(readLineFile(dataFile("RecentProjects.dat")));
    const IniFile templates(dataFile("Templates.dat"));
    m_templateList.clear();
    for (int n = 0; n < 100; ++n)
        m_templateList << QStringLiteral("%1: %2").arg(n).arg(templates.readString("Templates", QString::number(n)));
    const IniFile favorites(dataFile("Favorites.dat"));
    m_favoritesList.clear();
    for (const QString& key : favorites.keys(QStringLiteral("Favorites")))
        m_favoritesList << key;
    refreshRecentMenu();
}

void TCalamint_MainForm::firstShow(const QStringList& files) {
    m_formStorage.restore(m_ini);
    m_editStorage.restore(m_ini);
    const EditorOptions templateOptions =
        readEditorOptions(m_ini, QStringLiteral("Edit_Template"), QStringLiteral("EditTemplate"),
                          m_editTemplate->options());
    m_editTemplate->applyOptions(templateOptions);
    loadTemplateHighlighter();
    // A check mark restored as unchecked also stops the template's saving.
    m_editStorage.setActive(m_quick.saveOnExit);
    show();

    for (const QString& file : files)
        OpenFile(file);
    UpdateCommandStates();

    const QString lastOpened = dataFile("LastOpened.dat");
    if (m_settings.reOpenLast) {
        const QStringList files = readLineFile(lastOpened);
        // Written front to back; open back to front so the front one ends on top.
        for (auto it = files.crbegin(); it != files.crend(); ++it)
            if (!it->isEmpty())
                OpenFile(*it);
        if (m_settings.lastFileWasMaximized && activeDocument())
            activeDocument()->subWindow()->showMaximized();
    }
    QFile::remove(lastOpened);
}

void TCalamint_MainForm::openCommandLine(const QString& fileName) {
    raiseWindow();
    if (!fileName.trimmed().isEmpty())
        OpenFile(fileName);
}

void TCalamint_MainForm::raiseWindow() {
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void TCalamint_MainForm::reportUnexpectedError(const QString& message) {
    if (m_quick.logErrors) {
        appendErrorLog(dataFile("Errors.log"), message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Calamint"), message, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("ErrorDialog"));
    box.exec();
}

void TCalamint_MainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    m_status->setHintWidth(width() - 680);
}

bool TCalamint_MainForm::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        m_status->setPanel(MainStatusBar::Hint, tip.isEmpty() ? tr("Ready") : tip);
        return true;
    }
    return QMainWindow::event(event);
}

void TCalamint_MainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TCalamint_MainForm::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            OpenFile(url.toLocalFile());
}

// Closing -------------------------------------------------------------------

void TCalamint_MainForm::closeEvent(QCloseEvent* event) {
    if (m_closing) {
        event->accept();
        return;
    }
    if (!askDocumentsToClose()) {
        event->ignore();
        return;
    }
    writeExitData();
    m_closing = true;
    m_mdi->closeAllSubWindows();
    event->accept();
}

void TCalamint_MainForm::saveChildSettings(const HexEdit* hex) {
    hex->saveSettings(m_ini);
    // Only this section goes to disk now; the rest waits for the exit.
    QString error;
    if (!IniFile::update(m_ini.path(), [hex](IniFile& ini) { hex->saveSettings(ini); }, &error))
        reportUnexpectedError(error);
}

void TCalamint_MainForm::reportWriteFailure(const QString& text) {
    QMessageBox::critical(this, tr("Error"), text);
}

void TCalamint_MainForm::writeExitData() {
    QString error;
    const QString folder = dataFolder() + QLatin1Char('/');
    writePositions();
    if (!writeLineFile(dataFile("RecentFiles.dat"), m_recentFiles.items()))
        reportWriteFailure(QStringLiteral("Unable to save search MRU files data to \"%1RecentFiles.dat\".").arg(folder));
    if (!writeLineFile(dataFile("RecentProjects.dat"), m_recentProjects.items()))
        reportWriteFailure(QStringLiteral("Unable to save MRU projects data to \"%1RecentProjects.dat\".").arg(folder));

    // Keys another instance may have written meanwhile survive: start from the file.
    m_ini.reload();
    const QList<TEditForm*> docs = documents();
    for (auto it = docs.crbegin(); it != docs.crend(); ++it)
        if ((*it)->HexEdit)
            (*it)->HexEdit->saveSettings(m_ini);  // the front one counts as closed last
    m_ini.writeBool(QStringLiteral("General"), QStringLiteral("LastFileWasMaximized"), false);
    if (TEditForm* active = activeDocument()) {
        m_ini.writeBool(QStringLiteral("General"), QStringLiteral("LastFileWasMaximized"),
                        active->subWindow() && active->subWindow()->isMaximized());
        QStringList open;
        for (TEditForm* form : documents())
            if (!form->IsUntitled)
                open << form->FileName;
        if (!writeLineFile(dataFile("LastOpened.dat"), open, &error))
            reportUnexpectedError(error);
    }
    if (m_quick.saveOnExit) {
        m_settings.saveExitKeys(m_ini);
    }
    m_formStorage.save(m_ini);
    if (m_editStorage.isActive() && m_quick.saveOnExit) {
        m_editStorage.save(m_ini);
        writeEditorOptions(m_editTemplate->options(), m_ini, QStringLiteral("Edit_Template"),
                           QStringLiteral("EditTemplate"));
    }
    if (!m_ini.save(&error))
        reportWriteFailure(error);
}

} // namespace cm
