/*
 * Registers the tools commands with the host and runs each one through a dialog or an external
 * process. The console command opens the launch dialog and saves the document if asked. It then
 * runs the command with runConsoleCommand inside a cancellable long operation, prints the output
 * to the results pane and inserts it at the caret. Application and tool launches share start,
 * which turns the fields into a program and arguments with planLaunch and starts it detached.
 * Every handler reaches the active document and window through m_host, so install must run first.
 */
#include "tools/ui/tools_feature.h"

#include "platform/editor/editor.h"
#include "platform/longop/operation_form.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/shell/results_output.h"
#include "platform/storage/data_folder.h"
#include "tools/core/console_run.h"
#include "tools/core/launch_plan.h"
#include "tools/ui/launch_dialog.h"
#include "tools/ui/tools_commands.h"
#include "tools/ui/tools_dialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace cm {

void ToolsFeature::install(FeatureHost& host) {
    m_host = &host;
    CommandRegistry& c = host.commands();
    c.add({.id = kDosCommandToWindow,
           .caption = tr("DOS Command To &Window..."),
           .shortcut = QKeySequence(Qt::Key_F11),
           .iconName = QStringLiteral("utilities-terminal"),
           .run = [this] { dosCommandToWindow(); }});
    c.add({.id = kDosPrompt,
           .caption = tr("&DOS Prompt"),
           .shortcut = QKeySequence(Qt::CTRL | Qt::Key_F11),
           .iconName = QStringLiteral("utilities-terminal"),
           .run = [this] { dosPrompt(); }});
    c.add({.id = kLaunchApplication,
           .caption = tr("Launch &Application..."),
           .shortcut = QKeySequence(Qt::SHIFT | Qt::Key_F11),
           .iconName = QStringLiteral("system-run"),
           .run = [this] { launchApplication(); }});
    c.add({.id = kLaunchWindowsTool,
           .caption = tr("&Launch Windows Tool..."),
           .shortcut = QKeySequence(Qt::Key_F12),
           .run = [this] { launchTool(); }});
    c.add({.id = kConfigureWindowsTools,
           .caption = tr("&Configure Windows Tools..."),
           .shortcut = QKeySequence(Qt::SHIFT | Qt::Key_F12),
           .run = [this] { configureTools(); }});
    c.add({.id = kShowInBrowser,
           .caption = tr("&Show File In Browser"),
           .iconName = QStringLiteral("internet-web-browser"),
           .needs = Need::Document,
           .run = [this] { showInBrowser(); }});
    c.add({.id = kSendEMail,
           .caption = tr("Send E-Mail..."),
           .iconName = QStringLiteral("mail-send"),
           .needs = Need::Document,
           .run = [this] { sendEMail(); }});
    c.addToMenu(QStringLiteral("E&xecute"), {kDosCommandToWindow, kDosPrompt, kMenuSeparator, kLaunchApplication,
                                             kLaunchWindowsTool, kConfigureWindowsTools});
    c.addToMenu(QStringLiteral("&File"), {kSendEMail}, menu_group::kFilePrint);
    c.addToMenu(QStringLiteral("&Window"), {kShowInBrowser});
}

QString ToolsFeature::activeFileName() const {
    DocumentWindow* doc = m_host->activeDocument();
    return doc ? doc->fileName() : QString();
}

void ToolsFeature::saveIfChanged(bool wanted) {
    DocumentWindow* doc = m_host->activeDocument();
    if (wanted && doc && doc->isModified())
        m_host->saveDocument(doc);
}

void ToolsFeature::dosCommandToWindow() {
    // Makes sure a document exists to receive the captured output.
    if (!m_host->activeDocument())
        m_host->newDocument();
    LaunchDialog form(LaunchDialog::Kind::Console, m_host->settingsFile(), dataFilePath(QStringLiteral("DOSApps.dat")),
                      m_host->window());
    if (form.exec() != QDialog::Accepted)
        return;
    // The document is saved, when asked, before the command runs.
    saveIfChanged(form.saveIfChanged());
    const QString command = form.command();
    ResultsOutput* results = m_host->results();
    if (results) {
        results->reveal();
        results->append({QStringLiteral("Executing: ") + command});
    }
    ConsoleRunResult run;
    LongOperation op;
    const QString dir = form.workingDir();
    // The cancel callback reports whether the long operation was cancelled, so runConsoleCommand
    // can stop early.
    runLongOperation(
        op, [&](LongOperation& o) { run = runConsoleCommand(command, dir, [&o] { return o.isCancelled(); }); },
        m_host->window());
    // 126 and 127 are the shell's "cannot run" and "not found".
    if (!run.started || (dir.size() && !QFileInfo(dir).isDir()) || run.exitCode == 126 || run.exitCode == 127) {
        // Also reached when a non-empty working folder is not an existing directory, even if the
        // command itself started.
        QMessageBox::critical(m_host->window(), tr("Error"), tr("Unable to execute command."));
        return;
    }
    if (results)
        results->append(QStringList{QStringLiteral("Execution Complete - Output:")} + run.lines);
    DocumentWindow* doc = m_host->activeDocument();
    // Hex views and a missing document get no inserted text, though the results pane already shows
    // the output.
    if (!doc || doc->isHexView())
        return;
    Editor* editor = doc->editor();
    const QString eol = editor->eolString();
    // Each output line, including the last, ends with the editor's own line ending.
    editor->insertAtCaret(run.lines.join(eol) + eol);
    if (form.showEnd())
        editor->setCaret(editor->lineCount(), 1);
    doc->refreshStatus();
    if (form.beepWhenDone())
        QApplication::beep();
}

void ToolsFeature::dosPrompt() {
    const QString file = activeFileName();
    DocumentWindow* doc = m_host->activeDocument();
    // An untitled document has no folder, so the terminal opens in the home directory.
    const QString dir = doc && !doc->isUntitled() ? QFileInfo(file).absolutePath() : QDir::homePath();
    // Candidates are tried in order; the first that is found and starts wins, and if none does,
    // nothing happens.
    QStringList candidates{QStringLiteral("x-terminal-emulator")};
    if (const QString t = qEnvironmentVariable("TERMINAL"); !t.isEmpty())
        candidates << t;
    candidates << QStringLiteral("xterm");
    for (const QString& c : candidates) {
        const QString program = QStandardPaths::findExecutable(c);
        if (!program.isEmpty() && QProcess::startDetached(program, {}, dir))
            return;
    }
}

void ToolsFeature::start(const QString& command, const QString& parameters, const QString& dir, bool minimize) {
    const LaunchPlan plan = planLaunch(command, parameters, dir, activeFileName());
    // An error from planLaunch takes precedence over starting; a failed start gets
    // launchFailedText, and either one shows a message and skips minimizing.
    QString error = plan.error;
    if (error.isEmpty() && !QProcess::startDetached(plan.program, plan.arguments, plan.workingDir))
        error = launchFailedText();
    if (!error.isEmpty()) {
        QMessageBox::critical(m_host->window(), tr("Error Running Program"), error);
        return;
    }
    if (minimize)
        m_host->window()->showMinimized();
}

void ToolsFeature::launchApplication() {
    LaunchDialog form(LaunchDialog::Kind::Application, m_host->settingsFile(), dataFilePath(QStringLiteral("Apps.dat")),
                      m_host->window());
    if (form.exec() != QDialog::Accepted)
        return;
    saveIfChanged(form.saveIfChanged());
    start(form.command(), form.parameters(), form.workingDir(), form.minimizeEditor());
}

void ToolsFeature::launchTool() {
    ToolsDialog form(ToolsDialog::Kind::Launch, dataFilePath(QStringLiteral("Tools.dat")), m_host->window());
    if (form.exec() != QDialog::Accepted)
        return;
    saveIfChanged(form.saveIfChanged());
    start(form.command(), form.parameters(), form.workingDir(), form.minimizeEditor());
}

void ToolsFeature::configureTools() {
    ToolsDialog form(ToolsDialog::Kind::Configure, dataFilePath(QStringLiteral("Tools.dat")), m_host->window());
    // The result is ignored because the dialog saves or removes its record file in done, on OK or
    // Cancel.
    form.exec();
}

void ToolsFeature::showInBrowser() {
    DocumentWindow* doc = m_host->activeDocument();
    // An untitled document has no file to open.
    if (doc && !doc->isUntitled())
        QDesktopServices::openUrl(QUrl::fromLocalFile(doc->fileName()));
}

void ToolsFeature::sendEMail() {
    DocumentWindow* doc = m_host->activeDocument();
    if (!doc)
        return;
    // The document must be saved and unchanged so the attached file matches what the editor shows.
    if (doc->isUntitled() || doc->isModified()) {
        QMessageBox::warning(m_host->window(), tr("Warning"), tr("Save file first before sending it by e-mail!"));
        return;
    }
    const QString mailer = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (mailer.isEmpty())
        return; // no mail support: nothing happens
    // A warning appears only when xdg-email cannot be started; what the mail program does
    // afterwards is not checked.
    if (!QProcess::startDetached(mailer, {QStringLiteral("--attach"), doc->fileName()}))
        QMessageBox::warning(m_host->window(), tr("Send Error"), tr("Could not send file!"));
}

} // namespace cm
