#pragma once
// One document's keyboard macro: its events, name and the recorder's state
// machine (stopped -> recording <-> paused -> stopped; playing during one
// playback). Recording calls are ignored unless the state is recording.
#include "macros/core/macro_event.h"

#include <functional>

namespace cm {

enum class MacroState { Stopped, Recording, Playing, Paused };

class MacroRecorder {
public:
    MacroState state() const { return m_state; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const MacroEvents& events() const { return m_events; }
    void setEvents(const MacroEvents& events) { m_events = events; }
    bool isEmpty() const { return m_events.isEmpty(); }
    void clear() { m_events.clear(); }

    // The operations fail (false, error set) in the wrong state and change nothing then.
    bool startRecording(QString* error = nullptr);
    void stop();
    bool pause(QString* error = nullptr);
    bool resume(QString* error = nullptr);
    // Plays every event in order through play; stopped again afterwards,
    // also when play throws.
    bool playback(const std::function<void(const MacroEvent&)>& play, QString* error = nullptr);

    // Stops, then replaces the events from a ".clm" file and takes the
    // file's base name as the name. On failure the events are left empty.
    bool loadFromFile(const QString& path, QString* error = nullptr);
    bool saveToFile(const QString& path, QString* error = nullptr) const;

    QString text() const;
    bool setText(const QString& text, QString* error = nullptr);

    // Recording.
    void recordCommand(int command);
    void recordPosition(int command, int column, int line);
    // A typed character: ANSI ones as character events, others as a string
    // event of their own (a surrogate pair is joined first).
    void recordChar(QChar ch);
    // Typed text (an input method's commit): character by character as above.
    void recordTyped(const QString& text);
    // Text put in as a whole: one string event.
    void recordString(const QString& text);

private:
    void add(const MacroEvent& event);

    MacroState m_state = MacroState::Stopped;
    QString m_name = QStringLiteral("unnamed");
    MacroEvents m_events;
    QChar m_highSurrogate;
};

} // namespace cm
