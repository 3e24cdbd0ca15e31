/*
 * Attaches a DocumentMacro to each document's editor and runs the Macro menu's background work
 * through the host. install keeps the host, reads the settings and registers the commands, then
 * subscribes to document creation, closing, loading and saving, so it must run before any other
 * member. Macros live in a map keyed by editor. macroOf creates them on demand through attach, and
 * each is erased when its editor is destroyed. Configured macro files are played after a text
 * document loads and before it saves. shutdown writes the settings back only when the host asks
 * for that.
 */
#include "macros/ui/macro_feature.h"

#include "macros/ui/document_macro.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/ini_file.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>

namespace cm {

MacroFeature::MacroFeature() = default;
MacroFeature::~MacroFeature() = default;

void MacroFeature::install(FeatureHost& host) {
    // The host is stored first because attach, closeWarning and the lambdas connected below all
    // read m_host.
    m_host = &host;
    m_settings.read(host.settingsFile());
    registerCommands();
    connect(&host, &FeatureHost::documentCreated, this, &MacroFeature::attach);
    // Asked before the document's save question, for one window and at exit alike.
    host.addCloseQuestion([this](DocumentWindow* document) { closeWarning(document); });
    connect(&host, &FeatureHost::documentLoaded, this, [this](DocumentWindow* document) {
        if (!document->isHexView())
            runFileMacro(*macroOf(document), m_settings.loadFile, m_settings.loadRuns, m_host->window());
    });
    connect(&host, &FeatureHost::documentAboutToSave, this, [this](DocumentWindow* document) {
        if (!document->isHexView())
            runFileMacro(*macroOf(document), m_settings.saveFile, m_settings.saveRuns, m_host->window());
    });
}

void MacroFeature::shutdown() {
    if (m_host && m_host->saveSettingsOnExit())
        m_settings.write(m_host->settingsFile());
}

// Attaching here covers a document whose creation signal was missed. The result is null only when
// the document has no editor.
DocumentMacro* MacroFeature::macroOf(DocumentWindow* document) {
    attach(document);
    const auto it = m_macros.find(document->editor());
    return it == m_macros.end() ? nullptr : it->second.get();
}

void MacroFeature::attach(DocumentWindow* document) {
    Editor* editor = document->editor();
    // Returning on an existing entry makes repeated calls from macroOf cheap, and a recorder is
    // never replaced.
    if (!editor || m_macros.count(editor))
        return;
    auto& macro = m_macros[editor];
    macro = std::make_unique<DocumentMacro>(editor);
    // On the editor's destruction the macro is told to forget it before the map entry, and with it
    // the DocumentMacro, is erased.
    connect(editor, &QObject::destroyed, this, [this, editor] {
        if (const auto it = m_macros.find(editor); it != m_macros.end()) {
            it->second->forgetEditor();
            m_macros.erase(it);
        }
    });
    // Each recorder state change makes the host refresh which commands are enabled.
    connect(macro.get(), &DocumentMacro::stateChanged, m_host, &FeatureHost::updateCommandStates);
}

void MacroFeature::closeWarning(DocumentWindow* document) {
    // Nothing is asked when warnings are off or the host runs without confirmations.
    if (!m_settings.warn || m_host->noConfirmation())
        return;
    DocumentMacro* macro = macroOf(document);
    if (!macro || macro->recorder().isEmpty())
        return;
    if (QMessageBox::question(document->widget(), tr("Save Macro"),
                              tr("Current macro has not been saved. Would you like to save it?"),
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        saveMacroAs(*macro, document->widget());
}

void MacroFeature::runFileMacro(DocumentMacro& macro, const QString& file, qint64 times, QWidget* waitParent) {
    // An empty name, a path that is not a regular file, or a count below 1 plays nothing.
    if (file.isEmpty() || !QFileInfo(file).isFile() || times < 1)
        return;
    // A player of its own: the document's macro is neither replaced nor recorded into.
    MacroRecorder player;
    if (player.loadFromFile(file))
        macro.play(player, times, waitParent);
}

void MacroFeature::saveMacroAs(DocumentMacro& macro, QWidget* parent) {
    QFileDialog dialog(parent, tr("Save Macro"), QString(), tr("Macros (*.clm)"));
    dialog.setObjectName(QStringLiteral("SaveMacroDlg"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("clm"));
    dialog.selectFile(macro.recorder().name());
    // A cancelled dialog or an empty selection leaves the macro unsaved without any message.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    QString error;
    // A macro believed saved but not on disk would be lost: say so.
    if (!macro.recorder().saveToFile(file, &error))
        QMessageBox::critical(parent, tr("Error"), error);
}

} // namespace cm
