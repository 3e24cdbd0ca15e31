#pragma once
// One document window's macro recorder, attached to its editor through the
// command hooks: records what the editor carries out and owns the
// recorder's own keys (Ctrl+Shift+R record/stop, Ctrl+Shift+P play/pause/resume).
#include <QMenu> // before the editor header, which uses QPointer<QMenu>
#include "macros/core/macro_recorder.h"
#include "platform/editor/editor.h"

#include <QObject>
#include <QPointer>

namespace cm {

class DocumentMacro : public QObject, public EditorCommandHook {
    Q_OBJECT
public:
    // Hooks into the editor. Not its child: the editor's hook list is gone
    // before its children are deleted; whoever owns this ends it first or
    // when the editor's destroyed() arrives.
    explicit DocumentMacro(Editor* editor);
    ~DocumentMacro() override;

    MacroRecorder& recorder() { return m_recorder; }
    // The editor is going away: its hook list may already be gone.
    void forgetEditor() { m_editor = nullptr; }
    Editor* editor() const { return m_editor; }

    // Plays a macro times times on the editor, one undo block a play, with
    // the "Please Wait" window (whose Cancel stops between plays) when it
    // takes a while. The macro may be this document's own or a separate
    // player; nothing played is recorded. Returns the plays completed.
    qint64 play(MacroRecorder& macro, qint64 times, QWidget* waitParent = nullptr);
    qint64 play(qint64 times, QWidget* waitParent = nullptr) { return play(m_recorder, times, waitParent); }

    void beforeCommand(int command, QChar ch, const void* data, bool* handled) override;
    void afterCommand(int command, QChar ch, const void* data) override;
    bool keyPressed(int keyCombination) override;
    void textInserted(const QString& text) override;

    static int recordShortCut();
    static int playbackShortCut();

signals:
    // Recording state or content changed: commands' enabled states may differ.
    void stateChanged();

private:
    bool recording() const { return m_replaying == 0 && m_recorder.state() == MacroState::Recording; }

    QPointer<Editor> m_editor;
    MacroRecorder m_recorder;
    int m_replaying = 0;
};

} // namespace cm
