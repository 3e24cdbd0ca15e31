/*
 * Tests MacroRecorder, which holds a list of events and moves between stopped, recording, paused
 * and playing. Commands sent while stopped or paused are not kept. pause, resume, startRecording
 * and playback refuse the wrong state and explain why through an optional error string.
 * recordChar, recordTyped and recordString choose between character and string events. playback
 * hands each event to a callback, and file or text loading replaces the events.
 */
#include "macros/core/macro_recorder.h"
#include "platform/editor/editor_commands.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace cm;

TEST(MacroRecorder, StateMachineRefusesTheWrongState) {
    MacroRecorder r;
    EXPECT_EQ(r.name(), QStringLiteral("unnamed"));
    QString error;
    EXPECT_FALSE(r.pause(&error));
    EXPECT_EQ(error, QStringLiteral("Can only pause when recording"));
    EXPECT_FALSE(r.resume(&error));
    EXPECT_EQ(error, QStringLiteral("Can only resume when paused"));

    r.recordCommand(ec::Left); // stopped: not recorded
    ASSERT_TRUE(r.startRecording());
    EXPECT_FALSE(r.startRecording(&error));
    EXPECT_EQ(error, QStringLiteral("Cannot record macro when recording"));
    r.recordCommand(ec::Left);
    ASSERT_TRUE(r.pause());
    r.recordCommand(ec::Right); // paused: not recorded
    EXPECT_FALSE(r.playback([](const MacroEvent&) {}, &error));
    EXPECT_EQ(error, QStringLiteral("Cannot playback macro when recording"));
    ASSERT_TRUE(r.resume());
    r.recordPosition(ec::SetMarker0, 3, 9);
    r.stop();
    EXPECT_EQ(r.state(), MacroState::Stopped);
    EXPECT_EQ(r.events(), (MacroEvents{MacroEvent::basic(ec::Left), MacroEvent::position(ec::SetMarker0, 3, 9)}));

    // Recording again drops the old events.
    ASSERT_TRUE(r.startRecording());
    EXPECT_TRUE(r.isEmpty());
}

TEST(MacroRecorder, CharacterRules) {
    MacroRecorder r;
    r.startRecording();
    r.recordChar(QLatin1Char('a'));
    r.recordChar(QChar(0x20AC)); // euro: in the ANSI set
    r.recordChar(QChar(0x65E5)); // not in it: a string
    const QString smile = QStringLiteral("\U0001F600");
    // The two UTF-16 halves of one emoji arrive in separate calls, yet they end up as a single
    // string event holding the whole character.
    r.recordChar(smile[0]);
    r.recordChar(smile[1]);
    // recordTyped works per character: b stays a character event, while the character outside the
    // ANSI set becomes its own string event.
    r.recordTyped(QStringLiteral("b\u4e2d"));
    r.recordString(QStringLiteral("inserted text"));
    r.stop();
    EXPECT_EQ(r.events(), (MacroEvents{
                              MacroEvent::character(QStringLiteral("a")),
                              MacroEvent::character(QStringLiteral("\u20ac")),
                              MacroEvent::string(QStringLiteral("\u65e5")),
                              MacroEvent::string(smile),
                              MacroEvent::character(QStringLiteral("b")),
                              MacroEvent::string(QStringLiteral("\u4e2d")),
                              MacroEvent::string(QStringLiteral("inserted text")),
                          }));
    EXPECT_EQ(r.events()[1].kind(), MacroEventKind::Character);
}

TEST(MacroRecorder, PlaybackIsStoppedAfterwardsEvenWhenItThrows) {
    MacroRecorder r;
    r.setEvents({MacroEvent::basic(ec::Up), MacroEvent::basic(ec::Down)});
    QList<int> played;
    ASSERT_TRUE(r.playback([&](const MacroEvent& e) {
        EXPECT_EQ(r.state(), MacroState::Playing);
        played << e.command;
    }));
    EXPECT_EQ(played, (QList<int>{ec::Up, ec::Down}));
    // When the callback throws, the exception reaches the caller and the state is back to Stopped,
    // so the recorder can record or play again.
    EXPECT_THROW(r.playback([](const MacroEvent&) { throw std::runtime_error("x"); }), std::runtime_error);
    EXPECT_EQ(r.state(), MacroState::Stopped);
}

TEST(MacroRecorder, FileAndTextKeepOrSetTheName) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("My.Macro.clm"));
    MacroRecorder a;
    a.setEvents({MacroEvent::basic(ec::Up, 2)});
    ASSERT_TRUE(a.saveToFile(path));
    MacroRecorder b;
    b.startRecording();
    // Loading while recording succeeds and ends the recording. The name is the file name with only
    // its last extension removed, so My.Macro keeps its inner dot.
    ASSERT_TRUE(b.loadFromFile(path));
    EXPECT_EQ(b.state(), MacroState::Stopped);
    EXPECT_EQ(b.name(), QStringLiteral("My.Macro"));
    EXPECT_EQ(b.events(), a.events());

    // setText replaces the events but keeps the current name and ignores the name in the macro
    // header.
    ASSERT_TRUE(b.setText(QStringLiteral("macro other\r\nbegin\r\n  ecDown\r\nend")));
    EXPECT_EQ(b.name(), QStringLiteral("My.Macro"));
    EXPECT_EQ(b.events(), MacroEvents{MacroEvent::basic(ec::Down)});

    // A failed load still leaves the recorder with no events.
    EXPECT_FALSE(b.loadFromFile(dir.filePath(QStringLiteral("none.clm"))));
    EXPECT_TRUE(b.isEmpty());
}
