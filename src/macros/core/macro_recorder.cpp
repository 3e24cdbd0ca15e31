/*
 * Holds the recorded macro and a state machine of stopped, recording, paused and playing.
 * Recording starts only from stopped and clears the events. The record methods append only while
 * recording, so pause just stops the appends and resume lets them continue. Playback also starts
 * only from stopped, marks the state as playing while it runs and hands each event to a callback.
 * Loading, saving and text conversion go to the macro file and text helpers; loading also takes
 * the macro name from the file name.
 */
#include "macros/core/macro_recorder.h"

#include "macros/core/macro_file.h"
#include "macros/core/macro_text.h"
#include "platform/editor/editor_commands.h"

#include <QFileInfo>

namespace cm {

namespace {
bool fail(QString* error, const char* text) {
    if (error)
        *error = QString::fromLatin1(text);
    return false;
}
} // namespace

bool MacroRecorder::startRecording(QString* error) {
    if (m_state != MacroState::Stopped)
        return fail(error, "Cannot record macro when recording");
    m_events.clear();
    // Drops a high surrogate held from an earlier recording so it cannot pair with a new low one.
    m_highSurrogate = QChar();
    m_state = MacroState::Recording;
    return true;
}

void MacroRecorder::stop() {
    if (m_state != MacroState::Stopped)
        m_state = MacroState::Stopped;
}

bool MacroRecorder::pause(QString* error) {
    if (m_state != MacroState::Recording)
        return fail(error, "Can only pause when recording");
    m_state = MacroState::Paused;
    return true;
}

bool MacroRecorder::resume(QString* error) {
    if (m_state != MacroState::Paused)
        return fail(error, "Can only resume when paused");
    m_state = MacroState::Recording;
    return true;
}

bool MacroRecorder::playback(const std::function<void(const MacroEvent&)>& play, QString* error) {
    if (m_state != MacroState::Stopped)
        return fail(error, "Cannot playback macro when recording");
    // The guard returns the state to stopped however playback exits, even if play throws.
    struct Restore {
        MacroState& state;
        ~Restore() { state = MacroState::Stopped; }
    } restore{m_state};
    m_state = MacroState::Playing;
    // A copy: play may reach this recorder again (load, clear).
    const MacroEvents events = m_events;
    for (const MacroEvent& e : events)
        play(e);
    return true;
}

bool MacroRecorder::loadFromFile(const QString& path, QString* error) {
    // Stops and empties the macro first, so a failed load leaves no events behind.
    stop();
    m_events.clear();
    MacroEvents events;
    if (!loadMacroFile(path, &events, error))
        return false;
    m_events = events;
    // completeBaseName removes only the last suffix: "a.b.clm" gives the name "a.b".
    m_name = QFileInfo(path).completeBaseName();
    return true;
}

bool MacroRecorder::saveToFile(const QString& path, QString* error) const {
    return saveMacroFile(path, m_events, error);
}

QString MacroRecorder::text() const {
    return macroToText(m_name, m_events);
}

bool MacroRecorder::setText(const QString& text, QString* error) {
    return macroFromText(text, &m_events, error);
}

void MacroRecorder::add(const MacroEvent& event) {
    if (m_state == MacroState::Recording)
        m_events.append(event);
}

void MacroRecorder::recordCommand(int command) {
    switch (macroEventKind(command)) {
    case MacroEventKind::Basic:
        add(MacroEvent::basic(command));
        break;
    case MacroEventKind::Position:
        // Position commands that reach here have no coordinates and are stored at 0, 0;
        // recordPosition takes real ones.
        add(MacroEvent::position(command, 0, 0));
        break;
    default:
        break; // characters and strings come with their payload
    }
}

void MacroRecorder::recordPosition(int command, int column, int line) {
    add(MacroEvent::position(command, column, line));
}

void MacroRecorder::recordChar(QChar ch) {
    if (m_state != MacroState::Recording || ch.isNull())
        return;
    if (ch.isHighSurrogate()) {
        // The high half waits for its low half; a second high surrogate replaces the first.
        m_highSurrogate = ch;
        return;
    }
    QString text(ch);
    if (ch.isLowSurrogate()) {
        // A low surrogate with no held high half is dropped.
        if (m_highSurrogate.isNull())
            return;
        text.prepend(m_highSurrogate);
    }
    // Clearing here also discards a held high surrogate that was followed by an ordinary
    // character.
    m_highSurrogate = QChar();
    add(MacroEvent::character(text));
}

void MacroRecorder::recordTyped(const QString& text) {
    for (const QChar ch : text)
        recordChar(ch);
}

void MacroRecorder::recordString(const QString& text) {
    // An empty string makes no event.
    if (!text.isEmpty())
        add(MacroEvent::string(text));
}

} // namespace cm
