/*
 * Connects a document's MacroRecorder to its editor. The editor reports carried-out input through
 * afterCommand and textInserted, which pass it to the recorder only while it is recording and no
 * play is running. keyPressed takes the two recorder shortcuts, and play repeats a macro with one
 * undo block per play. m_replaying counts the plays in progress, so that input produced by playing
 * is never recorded and shortcuts are ignored during a play.
 */
#include "macros/ui/document_macro.h"

#include "macros/ui/macro_player.h"
#include "platform/editor/editor_commands.h"
#include "platform/longop/operation_form.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>

namespace cm {

namespace {
constexpr int kShiftCtrl = int(Qt::ControlModifier | Qt::ShiftModifier);
// The wait window appears only for plays that take longer than this.
constexpr qint64 kShowWaitAfterMs = 400;
constexpr qint64 kPumpEveryMs = 50;
} // namespace

// A shortcut combines the Ctrl and Shift flags with a key code, and keyPressed compares the whole
// value against its argument.
int DocumentMacro::recordShortCut() {
    return kShiftCtrl | Qt::Key_R;
}
int DocumentMacro::playbackShortCut() {
    return kShiftCtrl | Qt::Key_P;
}

DocumentMacro::DocumentMacro(Editor* editor) : m_editor(editor) {
    editor->addCommandHook(this);
}

DocumentMacro::~DocumentMacro() {
    if (m_editor)
        m_editor->removeCommandHook(this);
}

// Nothing is done before a command; recording happens in afterCommand, once the command has been
// carried out.
void DocumentMacro::beforeCommand(int, QChar, const void*, bool*) {}

void DocumentMacro::afterCommand(int command, QChar ch, const void* data) {
    // The early return also means stateChanged is not emitted for commands outside recording.
    if (!recording())
        return;
    switch (command) {
    case ec::Char:
        m_recorder.recordChar(ch);
        break;
    case ec::ImeStr:
        // For ImeStr and String the data points to the QString that was put in; when the pointer
        // is null, nothing is recorded.
        if (data)
            m_recorder.recordTyped(*static_cast<const QString*>(data));
        break;
    case ec::String:
        if (data)
            m_recorder.recordString(*static_cast<const QString*>(data));
        break;
    default:
        // A position command carries an EditorPoint. Without data it is recorded as a plain
        // command.
        if (isPositionCommand(command) && data) {
            const auto* p = static_cast<const EditorPoint*>(data);
            m_recorder.recordPosition(command, p->column, p->line);
        } else {
            m_recorder.recordCommand(command);
        }
        break;
    }
    emit stateChanged();
}

void DocumentMacro::textInserted(const QString& text) {
    if (!recording())
        return;
    m_recorder.recordString(text);
    emit stateChanged();
}

bool DocumentMacro::keyPressed(int key) {
    // Returning false during a play leaves every key, the shortcuts included, unhandled here, so a
    // play cannot start or stop recording.
    if (m_replaying > 0)
        return false;
    // The recorder's refusals in the wrong state are silent.
    if (key == recordShortCut()) {
        // In Paused or Playing the record key changes nothing, but it is still taken and
        // stateChanged is still emitted.
        if (m_recorder.state() == MacroState::Stopped)
            m_recorder.startRecording();
        else if (m_recorder.state() == MacroState::Recording)
            m_recorder.stop();
        emit stateChanged();
        return true;
    }
    if (key == playbackShortCut()) {
        switch (m_recorder.state()) {
        case MacroState::Stopped:
            play(1, m_editor ? m_editor->window() : nullptr);
            break;
        case MacroState::Recording:
            m_recorder.pause();
            break;
        case MacroState::Paused:
            m_recorder.resume();
            break;
        case MacroState::Playing:
            break;
        }
        emit stateChanged();
        return true;
    }
    return false;
}

qint64 DocumentMacro::play(MacroRecorder& macro, qint64 times, QWidget* waitParent) {
    // Raises m_replaying for the whole call and lowers it on every way out, exceptions included,
    // so recording() stays false throughout.
    struct Replaying {
        int& depth;
        explicit Replaying(int& d) : depth(d) { ++depth; }
        ~Replaying() { --depth; }
    } replaying(m_replaying);
    std::unique_ptr<OperationForm> wait;
    QElapsedTimer clock;
    clock.start();
    qint64 pumped = 0;
    qint64 done = 0;
    for (; done < times; ++done) {
        // The QPointer turns null if the editor is destroyed, for example during processEvents,
        // and the loop then ends.
        if (!m_editor)
            break;
        {
            // The inner scope closes each play's undo block before any events are processed.
            UndoBlock block(*m_editor);
            // A playback that fails, for example when the recorder is not stopped, ends the loop
            // without counting that play.
            if (!macro.playback([this](const MacroEvent& e) { playMacroEvent(*m_editor, e); }))
                break;
        }
        // Events are processed at most once every 50 ms, and never after the last play. The wait
        // window opens at the first such pause after 400 ms, so 1000 quick plays show it after
        // about 400 ms.
        if (done + 1 < times && clock.elapsed() - pumped >= kPumpEveryMs) {
            if (!wait && clock.elapsed() >= kShowWaitAfterMs) {
                wait = std::make_unique<OperationForm>(waitParent);
                wait->show();
            }
            // Without the modal window up, typing must not mix into the plays.
            QCoreApplication::processEvents(wait ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
            pumped = clock.elapsed();
            if (wait && wait->cancelRequested()) {
                // The play that just finished is counted before Cancel ends the loop.
                ++done;
                break;
            }
        }
    }
    return done;
}

} // namespace cm
