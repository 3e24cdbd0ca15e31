/*
 * Drives DocumentMacro over a real Editor with simulated keys. Ctrl+Shift+R starts and stops
 * recording. Ctrl+Shift+P pauses or resumes while recording and plays the macro otherwise.
 * Recorded events are compared with the expected list. The playback tests check that each run is
 * one undo block, that position events restore the caret and bookmarks, and that a macro loaded
 * from a file plays without disturbing an ongoing recording.
 */
#include "macros/ui/document_macro.h"
#include "macros/core/macro_file.h"
#include "macros/ui/macro_feature.h"
#include "platform/editor/editor_commands.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

using namespace cm;

namespace {

// macro is built over editor, and recorder refers into macro, so the declaration order here
// (editor, macro, recorder) matters.
struct Fixture : ::testing::Test {
    Editor editor;
    std::unique_ptr<DocumentMacro> macro = std::make_unique<DocumentMacro>(&editor);
    MacroRecorder& recorder = macro->recorder();
    QString eol = editor.eolString();

    void keys(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(&editor, key, mods); }
    void recordKey() { keys(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier); }
    void playKey() { keys(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier); }
};

using DocumentMacroTest = Fixture;

} // namespace

TEST_F(DocumentMacroTest, RecordsTypingCommandsAndInsertedText) {
    recordKey();
    ASSERT_EQ(recorder.state(), MacroState::Recording);
    QTest::keyClicks(&editor, QStringLiteral("ab"));
    keys(Qt::Key_Return);
    playKey(); // pause
    EXPECT_EQ(recorder.state(), MacroState::Paused);
    QTest::keyClicks(&editor, QStringLiteral("x"));
    playKey(); // resume
    keys(Qt::Key_Left);
    keys(Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier); // bookmark 3 at the caret
    editor.insertAtCaret(QStringLiteral("in s"));
    editor.execute(ec::Char, QChar(0x65E5));
    recordKey(); // stop
    EXPECT_EQ(recorder.state(), MacroState::Stopped);
    EXPECT_EQ(editor.allText(), QStringLiteral("ab") + eol + QStringLiteral("in s\u65e5x"));

    const MacroEvents expected{
        MacroEvent::character(QStringLiteral("a")),
        MacroEvent::character(QStringLiteral("b")),
        MacroEvent::basic(ec::LineBreak),
        MacroEvent::basic(ec::Left),
        MacroEvent::position(ec::SetMarker0 + 3, 1, 2),
        MacroEvent::string(QStringLiteral("in s")),
        MacroEvent::string(QStringLiteral("\u65e5")),
    };
    EXPECT_EQ(recorder.events(), expected);
}

// Each run of the three events adds one line, "x日yy", where the count of 2 on the character event
// types "y" twice. The return value is the number of runs played. Each run is undone separately,
// and play(0) does nothing.
TEST_F(DocumentMacroTest, PlaysNTimesOneUndoBlockEach) {
    recorder.setEvents({MacroEvent::string(QStringLiteral("x\u65e5")), MacroEvent::character(QStringLiteral("y"), 2),
                        MacroEvent::basic(ec::LineBreak)});
    editor.loadUtf8("start");
    editor.setCaret(1, 6);
    EXPECT_EQ(macro->play(3), 3);
    const QString line = QStringLiteral("x\u65e5yy") + eol;
    EXPECT_EQ(editor.allText(), QStringLiteral("start") + line + line + line);
    editor.undo();
    EXPECT_EQ(editor.allText(), QStringLiteral("start") + line + line);
    editor.undo();
    editor.undo();
    EXPECT_EQ(editor.allText(), QStringLiteral("start"));
    EXPECT_EQ(macro->play(0), 0);

    // The editor's own key plays once.
    playKey();
    EXPECT_EQ(editor.allText(), QStringLiteral("start") + line);
}

TEST_F(DocumentMacroTest, PositionEventsReplayWhereTheyWereRecorded) {
    editor.loadUtf8("one\ntwo\nthree");
    recorder.setEvents({MacroEvent::position(ec::GotoXY, 3, 2), MacroEvent::position(ec::SetMarker0 + 1, 2, 3)});
    macro->play(1);
    EXPECT_EQ(editor.caretLine(), 2);
    EXPECT_EQ(editor.caretColumn(), 3);
    int line = 0, column = 0;
    ASSERT_TRUE(editor.bookmark(1, &line, &column));
    EXPECT_EQ(line, 3);
}

// The first run leaves the caret between "<" and ">", so the second run inserts inside the first
// one, giving "q<<>>". The ongoing recording keeps only the "q" typed by the user.
TEST_F(DocumentMacroTest, FileMacrosPlayFromTheirOwnPlayer) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("load.clm"));
    ASSERT_TRUE(saveMacroFile(file, {MacroEvent::string(QStringLiteral("<>")), MacroEvent::basic(ec::Left)}));

    // The user is recording: the file macro neither replaces nor joins that.
    recorder.setName(QStringLiteral("mine"));
    recordKey();
    QTest::keyClicks(&editor, QStringLiteral("q"));
    MacroFeature::runFileMacro(*macro, file, 2, nullptr);
    EXPECT_EQ(editor.allText(), QStringLiteral("q<<>>"));
    EXPECT_EQ(recorder.state(), MacroState::Recording);
    EXPECT_EQ(recorder.name(), QStringLiteral("mine"));
    EXPECT_EQ(recorder.events(), MacroEvents{MacroEvent::character(QStringLiteral("q"))});

    // Missing file or no runs: nothing happens.
    MacroFeature::runFileMacro(*macro, dir.filePath(QStringLiteral("none.clm")), 1, nullptr);
    MacroFeature::runFileMacro(*macro, file, 0, nullptr);
    EXPECT_EQ(editor.allText(), QStringLiteral("q<<>>"));
}
