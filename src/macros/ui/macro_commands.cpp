// The Macro menu's commands. The recorder's refusals in the wrong state
// are dropped silently, as are failures to load a macro file.
#include "macros/ui/document_macro.h"
#include "macros/ui/edit_macro_form.h"
#include "macros/ui/macro_feature.h"
#include "macros/ui/macro_load_save_form.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"

#include <QAction>
#include <QFileDialog>
#include <QInputDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>

namespace cm {

// These ids are used both when registering the actions below and when placing them in the menu.
inline constexpr CommandId kMLoad{"MLoad"};
inline constexpr CommandId kMSave{"MSave"};
inline constexpr CommandId kMLoadSave{"MLoadSave"};
inline constexpr CommandId kMRecord{"MRecord"};
inline constexpr CommandId kMPause{"MPause"};
inline constexpr CommandId kMStop{"MStop"};
inline constexpr CommandId kMEdit{"MEdit"};
inline constexpr CommandId kMClear{"MClear"};
inline constexpr CommandId kMPlay{"MPlay"};
inline constexpr CommandId kMPlayMore{"MPlayMore"};
inline constexpr CommandId kMAskForName{"MAskForName"};
inline constexpr CommandId kMWarn{"MWarn"};

namespace {
const QString kMenu = QStringLiteral("&Advanced/&Macros");
// Short integer forms of the recorder states, so that activeStateIs can take lists such as {S, P}.
constexpr int S = int(MacroState::Stopped);
constexpr int R = int(MacroState::Recording);
constexpr int P = int(MacroState::Paused);
} // namespace

DocumentMacro* MacroFeature::activeMacro() {
    // The run commands use this stricter check, which needs an active text editor.
    // activeMacroQuiet, used for enabled states, only rules out hex views.
    if (!m_host->activeTextEditor())
        return nullptr;
    return macroOf(m_host->activeDocument());
}

DocumentMacro* MacroFeature::activeMacroQuiet() {
    DocumentWindow* document = m_host->activeDocument();
    // Used by the enabled checks. It returns null for no document or a hex view, but does not
    // require activeTextEditor.
    return document && !document->isHexView() ? macroOf(document) : nullptr;
}

// True when the active recorder is in any of the listed states. Without a macro it is false, so
// every command gated on a state is disabled.
bool MacroFeature::activeStateIs(std::initializer_list<int> states) {
    DocumentMacro* macro = activeMacroQuiet();
    if (!macro)
        return false;
    for (int s : states)
        if (int(macro->recorder().state()) == s)
            return true;
    return false;
}

void MacroFeature::registerCommands() {
    CommandRegistry& c = m_host->commands();
    // Edit, Clear, Play and Play Multiple need a stopped recorder with at least one event.
    auto stoppedWithMacro = [this] {
        DocumentMacro* macro = activeMacroQuiet();
        return macro && macro->recorder().state() == MacroState::Stopped && !macro->recorder().isEmpty();
    };
    c.add({.id = kMLoad,
           .caption = tr("&Load..."),
           .iconName = QStringLiteral("document-open"),
           .hint = tr("Load a macro from a file"),
           .needs = Need::TextView,
           .run = [this] { load(); },
           .enabled =
               [this] {
                   // Load and Save are enabled while stopped or paused, not while recording.
                   // Loading while paused ends that recording, because loadFromFile stops the
                   // recorder first.
                   return activeStateIs({S, P});
               }});
    c.add({.id = kMSave,
           .caption = tr("&Save..."),
           .iconName = QStringLiteral("document-save"),
           .hint = tr("Save the macro to a file"),
           .needs = Need::TextView,
           .run = [this] { save(); },
           .enabled =
               [this] {
                   return activeStateIs({S, P});
               }});
    // This command has no needs or enabled check, so it stays available without a text view.
    c.add({.id = kMLoadSave,
           .caption = tr("&Set Macro For File Load/Save..."),
           .hint = tr("Choose the macros played when a file is loaded or saved"),
           .run = [this] { setLoadSave(); }});
    c.add({.id = kMRecord,
           .caption = tr("&Record"),
           .iconName = QStringLiteral("media-record"),
           .hint = tr("Record a macro"),
           .needs = Need::TextView,
           .run = [this] { record(); },
           .enabled = [this] { return activeStateIs({S}); }});
    c.add({.id = kMPause,
           .caption = tr("&Pause Recording"),
           .iconName = QStringLiteral("media-playback-pause"),
           .hint = tr("Pause or resume recording"),
           .needs = Need::TextView,
           .run = [this] { pause(); },
           .enabled =
               [this] {
                   // Enabled while recording or paused; its run pauses or resumes depending on the
                   // current state.
                   return activeStateIs({R, P});
               }});
    c.add({.id = kMStop,
           .caption = tr("&Stop Recording"),
           .iconName = QStringLiteral("media-playback-stop"),
           .hint = tr("Stop recording"),
           .needs = Need::TextView,
           .run = [this] { stop(); },
           .enabled =
               [this] {
                   return activeStateIs({R, P});
               }});
    c.add({.id = kMEdit,
           .caption = tr("&Edit Macro..."),
           .hint = tr("Edit the macro as text"),
           .needs = Need::TextView,
           .run = [this] { edit(); },
           .enabled = stoppedWithMacro});
    c.add({.id = kMClear,
           .caption = tr("&Clear Macro"),
           .iconName = QStringLiteral("edit-clear"),
           .hint = tr("Clear the macro"),
           .needs = Need::TextView,
           .run = [this] { clear(); },
           .enabled = stoppedWithMacro});
    c.add({.id = kMPlay,
           .caption = tr("&Play Again"),
           .iconName = QStringLiteral("media-playback-start"),
           .hint = tr("Play the macro"),
           .needs = Need::TextView,
           .run = [this] { play(); },
           .enabled = stoppedWithMacro});
    c.add({.id = kMPlayMore,
           .caption = tr("Play Multiple &Times..."),
           .hint = tr("Play the macro several times"),
           .needs = Need::TextView,
           .run = [this] { playMore(); },
           .enabled = stoppedWithMacro});
    // The two check items only flip fields of m_settings; MacroSettings::write is what stores
    // them.
    c.add({.id = kMAskForName,
           .caption = tr("&Ask For Macro Name On Record"),
           .run = [this] { m_settings.askForName = !m_settings.askForName; },
           .checked = [this] { return m_settings.askForName; }});
    c.add({.id = kMWarn,
           .caption = tr("&Warn On Exit If Macro Not Saved"),
           .run = [this] { m_settings.warn = !m_settings.warn; },
           .checked = [this] { return m_settings.warn; }});
    QMenu* menu = c.menu(kMenu, QStringLiteral("Macro1"));
    c.addToMenu(kMenu, {kMRecord, kMPause, kMStop, kMenuSeparator, kMPlay, kMPlayMore, kMenuSeparator, kMEdit, kMClear,
                        kMenuSeparator, kMLoad, kMSave, kMLoadSave, kMenuSeparator, kMAskForName, kMWarn});
    // Each time the menu opens, the enabled states are refreshed, and the Pause caption reads
    // Resume while the active recorder is paused.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        m_host->updateCommandStates();
        m_host->commands().action(kMPause)->setText(activeStateIs({P}) ? tr("&Resume Recording")
                                                                       : tr("&Pause Recording"));
    });
}

void MacroFeature::record() {
    DocumentMacro* macro = activeMacro();
    if (!macro)
        return;
    MacroRecorder& recorder = macro->recorder();
    // With askForName off, recording starts under the name the recorder already has.
    if (m_settings.askForName) {
        bool ok = false;
        // The current name is offered as the default answer.
        const QString answer = QInputDialog::getText(m_host->window(), tr("Record Macro"), tr("Enter macro name:"),
                                                     QLineEdit::Normal, recorder.name(), &ok);
        // Cancel keeps the old name and still records.
        if (ok)
            recorder.setName(answer);
    }
    // startRecording's result is ignored. Record is enabled only when the recorder is stopped,
    // which is the one state it accepts.
    recorder.startRecording();
    m_host->updateCommandStates();
}

void MacroFeature::pause() {
    if (DocumentMacro* macro = activeMacro()) {
        // One command serves both directions, chosen by the recorder's current state.
        if (macro->recorder().state() == MacroState::Paused)
            macro->recorder().resume();
        else
            macro->recorder().pause();
        m_host->updateCommandStates();
    }
}

void MacroFeature::stop() {
    if (DocumentMacro* macro = activeMacro()) {
        macro->recorder().stop();
        m_host->updateCommandStates();
    }
}

void MacroFeature::play() {
    if (DocumentMacro* macro = activeMacro())
        macro->play(1, m_host->window());
}

void MacroFeature::playMore() {
    DocumentMacro* macro = activeMacro();
    if (!macro)
        return;
    bool ok = false;
    const QString answer =
        QInputDialog::getText(m_host->window(), tr("Play Macro"), tr("Enter how many times to play this macro:"),
                              QLineEdit::Normal, QStringLiteral("2"), &ok);
    if (!ok)
        return;
    // The answer is trimmed, so " 5 " is accepted; text that is not a number gets a warning.
    const qint64 times = answer.trimmed().toLongLong(&ok);
    if (!ok) {
        QMessageBox::warning(m_host->window(), tr("Warning"), tr("Invalid value entered."));
        return;
    }
    // Zero and negative counts parse but play nothing, and give no warning: "-3" does nothing.
    if (times > 0)
        macro->play(times, m_host->window());
}

void MacroFeature::clear() {
    DocumentMacro* macro = activeMacro();
    // When there is nothing to clear, no question is asked.
    if (!macro || macro->recorder().isEmpty())
        return;
    // When the host needs no confirmation, the question is skipped; otherwise any answer but Yes
    // keeps the macro.
    if (!m_host->noConfirmation() &&
        QMessageBox::question(m_host->window(), tr("Clear Macro"), tr("Are you sure you want to clear this macro?"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    macro->recorder().clear();
    m_host->updateCommandStates();
}

void MacroFeature::load() {
    DocumentMacro* macro = activeMacro();
    if (!macro)
        return;
    QFileDialog dialog(m_host->window(), tr("Load Macro"), QString(), tr("Macros (*.clm)"));
    dialog.setObjectName(QStringLiteral("OpenMacroDlg"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("clm"));
    // A failed load is not reported. Command states are refreshed either way, so Edit and Play
    // follow whatever the recorder now holds.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        macro->recorder().loadFromFile(dialog.selectedFiles().constFirst());
    m_host->updateCommandStates();
}

void MacroFeature::save() {
    if (DocumentMacro* macro = activeMacro())
        saveMacroAs(*macro, m_host->window());
}

void MacroFeature::edit() {
    DocumentMacro* macro = activeMacro();
    if (!macro)
        return;
    // The identifiers offered come from the active editor's key bindings.
    EditMacroForm form(macro->recorder().text(), EditMacroForm::commandList(macro->editor()->keyBindings()),
                       m_host->window());
    if (form.exec() != QDialog::Accepted)
        return;
    // A false return gets only a generic message, and the edited text is not offered again.
    if (!macro->recorder().setText(form.text()))
        QMessageBox::critical(m_host->window(), tr("Error"),
                              tr("Could not set macro! You have probably entered an invalid command."));
    m_host->updateCommandStates();
}

void MacroFeature::setLoadSave() {
    MacroLoadSaveForm form(m_settings, m_host->window());
    // The form starts from the current settings, which are replaced only on OK.
    if (form.exec() == QDialog::Accepted)
        m_settings = form.settings();
}

} // namespace cm
