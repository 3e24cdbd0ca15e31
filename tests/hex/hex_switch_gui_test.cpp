// The hex feature on real document windows: switching both ways, the
// questions, the hex-only commands and the shared display settings.
#include "app/ui/document_controller.h"
#include "app/ui/edit_form.h"
#include "app/ui/main_form.h"
#include "app/ui/shell_commands.h"
#include "hex/ui/hex_colors_form.h"
#include "hex/ui/hex_edit.h"
#include "hex/ui/hex_feature.h"
#include "platform/editor/editor.h"
#include "platform/storage/data_folder.h"
#include "platform/widgets/color_button.h"
#include "support/file_fixtures.h"
#include "support/main_window_fixture.h"
#include "support/message_box_answers.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using cm::TCalamint_MainForm;
using cm::test::MessageBoxAnswers;

namespace {

class HexSwitchTest : public cm::test::MainWindowTest {
protected:
    void SetUp() override {
        // Questions on: the switch asks before leaving the hex view.
        useSettings("[Settings]\r\nNoConfirmation_Checked=0\r\n");
        m_main = std::make_unique<TCalamint_MainForm>();
        m_main->firstShow({});
    }
    void TearDown() override {
        // Up to eight questions raised while the windows close are answered No. The answerer is
        // made before close() and lives past the reset, so teardown never waits on a modal box.
        MessageBoxAnswers discard(std::deque<QMessageBox::StandardButton>(8, QMessageBox::No));
        m_main->close();
        m_main.reset();
    }

    // Looks the command up in the main form's command table. Tests trigger it as the menu would
    // and read its checked state and label.
    QAction* action(cm::CommandId id) { return m_main->commands().action(id); }
    // Switches the active document; answers holds the question answers.
    QStringList toggle(std::deque<QMessageBox::StandardButton> answers = {}) {
        // The answerer is created before the trigger, so it is in place for every box the switch
        // shows. Answers left unused are ignored.
        MessageBoxAnswers boxes(std::move(answers));
        action(cm::kShowHexEditor)->trigger();
        // Gives the texts of the boxes shown, in order. An empty list means the switch asked
        // nothing.
        return boxes.texts;
    }
    // The hex view's whole data as raw bytes, compared directly against file contents.
    QByteArray hexData(cm::TEditForm* form) { return form->hexEdit()->document()->AsText(); }
    // Saves the form to its own file name; a failed save fails the test here.
    void save(cm::TEditForm* form) { ASSERT_TRUE(m_main->documentController().saveTo(*form, form->fileName(), false)); }

    std::unique_ptr<TCalamint_MainForm> m_main;
};

// Each file opens in the text view, goes to hex and back, and is saved in both views; both saves
// must write the file's original bytes.
TEST_F(HexSwitchTest, EveryEncodingSwitchesToHexAndBackAndSavesTheSameBytes) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"utf8.txt", "caf\xc3\xa9\n\xe2\x82\xac\n"},
        {"bom.txt", "\xef\xbb\xbfone\r\ntwo\r\n"},
        {"le.txt", QByteArray("\xff\xfe"
                              "a\0\r\0b\0\r\0",
                              10)},
        {"be.txt", QByteArray("\xfe\xff\0a\0\r\0\n\0\xe9", 10)},
        {"ansi.txt",
         "na\xefve\rfa\xe7"
         "ade\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cm::TEditForm* form = m_main->OpenFile(writeFile(c.name, c.bytes));
        ASSERT_TRUE(form && !form->isHexView());
        // Kept from before the switch, so the text after the round trip can be compared with it.
        const QByteArray text = form->editor()->utf8Bytes();

        EXPECT_TRUE(toggle().isEmpty()); // a text file converts without asking
        ASSERT_TRUE(form->isHexView());
        EXPECT_EQ(hexData(form), c.bytes);
        // Switching views marks the document modified even though the bytes are the same.
        EXPECT_TRUE(form->isModified());
        EXPECT_TRUE(action(cm::kShowHexEditor)->isChecked());
        // The label now offers the way back to the text view.
        EXPECT_EQ(action(cm::kShowHexEditor)->text(), "Edit As &Text...");
        save(form);
        EXPECT_EQ(cm::test::readBytes(form->fileName()), c.bytes);

        // Leaving the hex view asks exactly one question; Yes goes ahead.
        const QStringList asked = toggle({QMessageBox::Yes});
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].startsWith("Are you sure you want to continue editing this file in the normal"));
        ASSERT_FALSE(form->isHexView());
        EXPECT_EQ(form->editor()->utf8Bytes(), text);
        EXPECT_TRUE(form->isModified());
        save(form);
        EXPECT_EQ(cm::test::readBytes(form->fileName()), c.bytes);
    }
}

// The binary file opens straight in the hex view. The test covers a declined switch, an unedited
// return without a question, and an edited return answered No and then Yes.
TEST_F(HexSwitchTest, ABinaryFileSurvivesTheTextViewAndADeclinedConversionKeepsItsData) {
    const QByteArray binary(
        "\x7f"
        "ELF\0\x01\xff\xfe\x81\xc3(\0\x90",
        13);
    const QString path = writeFile("a.bin", binary);
    cm::TEditForm* form = m_main->OpenFile(path);
    ASSERT_TRUE(form && form->isHexView());

    // Exactly one question was shown; No leaves the view as it was.
    EXPECT_TRUE(toggle({QMessageBox::No}).size() == 1); // declined: stays
    EXPECT_TRUE(form->isHexView());
    toggle({QMessageBox::Yes});
    ASSERT_FALSE(form->isHexView());
    // Only the first five bytes are compared with the text.
    EXPECT_EQ(form->editor()->utf8Bytes().left(5), QByteArray("\x7f"
                                                              "ELF\0",
                                                              5));

    // Unedited: no question, and the data is whole.
    EXPECT_TRUE(toggle().isEmpty());
    EXPECT_EQ(hexData(form), binary);

    // Edited: the binary question; No keeps the old data, Yes converts.
    toggle({QMessageBox::Yes});
    // The edit lands at the start, as the expected data shows.
    form->editor()->insertAtCaret("Z");
    // No drops this edit, so the data is again the 13 bytes that were loaded.
    const QStringList asked = toggle({QMessageBox::No});
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("Are you sure you want to convert this text to binary?"));
    EXPECT_TRUE(form->isHexView());
    EXPECT_EQ(hexData(form), binary);

    // The data holds the original 13 bytes again, so after this one edit the result is 14 bytes
    // with a single leading Z.
    toggle({QMessageBox::Yes});
    form->editor()->insertAtCaret("Z");
    toggle({QMessageBox::Yes});
    const QByteArray expected = "Z" + binary; // NUL bytes and all
    EXPECT_EQ(hexData(form), expected);
    // The conversion back to binary is one undo step, under this description.
    EXPECT_EQ(form->hexEdit()->document()->UndoDescription(), "Replace selection");
}

TEST_F(HexSwitchTest, NulBytesSurviveTheTextViewAnEditElsewhereAndTheSave) {
    // Switch to the text view, edit away from the NUL bytes, save: every
    // other byte is the file's own.
    const struct {
        const char* name;
        QByteArray bytes;
        // This can differ from the NUL bytes in the literal: many.bin's literal has 19 characters,
        // so the length of 20 takes in its terminating NUL, giving seven.
        qsizetype nuls; // how many NUL characters the text shows
    } cases[] = {
        {"lone.bin", QByteArray("ab\0cd\n", 6), 1},
        {"many.bin", QByteArray("\0\0\0head\0\nline\0two\n\0", 20), 7},
        {"elf.bin",
         QByteArray("\x7f"
                    "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0",
                    20),
         11},
        {"ansi.bin", QByteArray("caf\xe9\0\xff\x80\0end\r\n", 13), 2},
        {"crlf.bin", QByteArray("one\0\r\ntwo\0\r\n", 12), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cm::TEditForm* form = m_main->OpenFile(writeFile(c.name, c.bytes));
        ASSERT_TRUE(form);
        // A file that opens in the text view is first switched to hex without questions, so every
        // case starts from the hex data.
        if (!form->isHexView())
            toggle();
        ASSERT_TRUE(form->isHexView());
        ASSERT_EQ(hexData(form), c.bytes);
        toggle({QMessageBox::Yes});
        ASSERT_FALSE(form->isHexView());
        const QByteArray text = form->editor()->utf8Bytes();
        EXPECT_EQ(text.count('\0'), c.nuls);
        // Edited at the start, where no NUL is.
        form->editor()->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, "Z");
        save(form);
        // The saved file is the original bytes with one byte in front, for example lone.bin's 6
        // bytes become 7.
        EXPECT_EQ(cm::test::readBytes(form->fileName()), "Z" + c.bytes);
        // And back to the hex view: the same bytes.
        toggle({QMessageBox::Yes});
        ASSERT_TRUE(form->isHexView());
        EXPECT_EQ(hexData(form), "Z" + c.bytes);
    }
}

TEST_F(HexSwitchTest, CharactersTheEncodingCannotHoldAreNamedBeforeTheSwitch) {
    // An ANSI file with a character typed that ANSI has no byte for.
    cm::TEditForm* form = m_main->OpenFile(writeFile("latin.txt", "caf\xe9\nline two\n"));
    ASSERT_TRUE(form && !form->isHexView());
    form->editor()->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 6UL, "\xc4\x89x");
    const QByteArray text = form->editor()->utf8Bytes();
    QStringList asked = toggle({QMessageBox::No});
    ASSERT_EQ(asked.size(), 1);
    // The question names the character, its code point and its line.
    EXPECT_TRUE(asked[0].contains("\"\u0109\" (U+0109, line 2)")) << asked[0].toStdString();
    EXPECT_FALSE(form->isHexView()) << "declined: nothing changes";
    EXPECT_EQ(form->editor()->utf8Bytes(), text);
    asked = toggle({QMessageBox::Yes});
    ASSERT_EQ(asked.size(), 1);
    ASSERT_TRUE(form->isHexView());
    // On Yes the character becomes '?'; every other byte stays in the file's encoding.
    EXPECT_EQ(hexData(form), "caf\xe9\n?xline two\n");
}

TEST_F(HexSwitchTest, AOneLineFileOfMegabytesOpensInTheHexViewAndSavesByteForByte) {
    // A one-line dump: the text view would lay the whole line out at every step.
    const QByteArray dump = QByteArray("{\"k\":1,\"v\":\"caf\xc3\xa9\"},").repeated(100000);
    ASSERT_GT(dump.size(), 1 << 20);
    cm::TEditForm* form = m_main->OpenFile(writeFile("dump.json", dump));
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->isHexView());
    // The form's notes say why the file opened in the hex view.
    EXPECT_TRUE(form->notes().contains("long line"));
    EXPECT_EQ(hexData(form), dump);
    cm::HexDocument* data = form->hexEdit()->document();
    // Appends at the end, offset DataSize(), without going through the text view.
    ASSERT_TRUE(data->InsertBuffer("xyz", data->DataSize()));
    save(form);
    EXPECT_EQ(cm::test::readBytes(form->fileName()), dump + "xyz");
    // The text view is offered with a word on the line first; No stays.
    const QStringList asked = toggle({QMessageBox::Yes, QMessageBox::No});
    ASSERT_EQ(asked.size(), 2);
    // The second question gives the data size: the 2,000,000 dump bytes plus the three appended,
    // 2000003.
    EXPECT_TRUE(asked[1].contains(QString::number(dump.size() + 3))) << asked[1].toStdString();
    EXPECT_TRUE(form->isHexView());
}

// A new untitled document with no text converts without a question to zero bytes, and it still
// counts as modified.
TEST_F(HexSwitchTest, AnEmptyTextSwitchesToEmptyModifiedData) {
    action(cm::kFileNew)->trigger();
    cm::TEditForm* form = m_main->activeDocument();
    ASSERT_TRUE(form && form->isUntitled());
    EXPECT_TRUE(toggle().isEmpty());
    ASSERT_TRUE(form->isHexView());
    EXPECT_EQ(form->hexEdit()->document()->DataSize(), 0);
    EXPECT_TRUE(form->isModified());
}

TEST_F(HexSwitchTest, HexCommandsAppendJumpAndRefuseTheTextView) {
    const QString path = writeFile("d.bin", QByteArray(100, '\0'));
    cm::TEditForm* form = m_main->OpenFile(path);
    ASSERT_TRUE(form && form->isHexView());
    cm::HexDocument* data = form->hexEdit()->document();

    action(cm::kHexJumpF)->trigger();
    // Starting from 100 zero bytes, the forward jump lands on offset 99, the last byte.
    EXPECT_EQ(data->GetCursorPos(), 99);
    // The amount dialog is modal, so the trigger below blocks. This timer fires inside the
    // dialog's event loop: it erases four characters in the focused field, types 10 and accepts.
    QTimer::singleShot(50, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) {
                QTest::keyClicks(dialog->focusWidget(), "\b\b\b\b10");
                dialog->accept();
            }
    });
    action(cm::kHexAmount)->trigger();
    EXPECT_EQ(action(cm::kHexAmount)->text(), "&Amount: 10");
    action(cm::kHexJumpB)->trigger();
    // Jumping back by the new amount of 10 from 99 gives 89.
    EXPECT_EQ(data->GetCursorPos(), 89);

    form->hexEdit()->setFocus();
    // Ctrl+A in the hex view appends one space byte at offset 100.
    QTest::keyClick(form->hexEdit(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(data->DataSize(), 101);
    EXPECT_EQ(data->byteAt(100), ' ');
    // The status is refreshed before the Undo label is read.
    form->refreshStatus();
    EXPECT_EQ(action(cm::kEditUndo)->text(), "&Undo: Append buffer");
    action(cm::kEditUndo)->trigger();
    EXPECT_EQ(data->DataSize(), 100);

    // In the text view a hex-only command is refused with one message box, answered Ok.
    toggle({QMessageBox::Yes});
    ASSERT_FALSE(form->isHexView());
    MessageBoxAnswers boxes({QMessageBox::Ok});
    action(cm::kInsNibble)->trigger();
    EXPECT_EQ(boxes.texts, QStringList{"This feature only works in the hex editor."});
}

// The bytes-per-line and translation commands change every open hex view. A text document switched
// to hex later starts with the same settings.
TEST_F(HexSwitchTest, DisplaySettingsReachEveryDocumentAndNewHexViews) {
    cm::TEditForm* a = m_main->OpenFile(writeFile("a.bin", QByteArray(10, '\0')));
    cm::TEditForm* b = m_main->OpenFile(writeFile("b.bin", QByteArray(12, '\0')));
    cm::TEditForm* text = m_main->OpenFile(writeFile("t.txt", "text"));
    // The text document has no hex editor until it is switched.
    ASSERT_TRUE(a && b && text && a->hexEdit() && b->hexEdit() && !text->hexEdit());
    action(cm::CommandId("B32"))->trigger();
    action(cm::CommandId("TDos"))->trigger();
    EXPECT_EQ(a->hexEdit()->BytesPerLine(), 32);
    EXPECT_EQ(b->hexEdit()->BytesPerLine(), 32);
    EXPECT_EQ(b->hexEdit()->Translation(), cm::ttDos8);
    // The active document is t.txt, the last one opened, so the switch creates its hex view.
    toggle();
    ASSERT_TRUE(text->hexEdit());
    EXPECT_EQ(text->hexEdit()->BytesPerLine(), 32);
    EXPECT_TRUE(action(cm::CommandId("B32"))->isChecked());
    EXPECT_FALSE(action(cm::CommandId("B16"))->isChecked());

    // The colours dialog starts with the active document's colours; OK gives them to all.
    QTimer::singleShot(50, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<cm::THexColorsForm*>(w)) {
                EXPECT_EQ(form->windowTitle(), "Hex Editor Colors");
                form->button(0)->setColor(QColor(0x12, 0x34, 0x56));
                form->accept();
            }
    });
    action(cm::kViewSetColors)->trigger();
    EXPECT_EQ(a->hexEdit()->Colors().Background, QColor(0x12, 0x34, 0x56));
    // The hex view created after the setting changed gets the colour too.
    EXPECT_EQ(text->hexEdit()->Colors().Background, QColor(0x12, 0x34, 0x56));
}

// Answers the next file dialog with name, ticking its read-only box when asked.
void answerFileDialog(const QString& name, bool readOnly = false, int tries = 100) {
    // Polls every 50 ms until a visible file dialog appears; 100 tries give about five seconds.
    // The file name field and the read-only box are found by object name, and a missing box is
    // skipped.
    QTimer::singleShot(50, [name, readOnly, tries] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                if (auto* box = dialog->findChild<QCheckBox*>("ReadOnlyBox"))
                    box->setChecked(readOnly);
                auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
                ASSERT_TRUE(edit);
                edit->setText(name);
                static_cast<QDialog*>(dialog)->accept();
                return;
            }
        // No dialog yet: schedule one more try with one fewer left.
        if (tries > 0)
            answerFileDialog(name, readOnly, tries - 1);
    });
}

// Saving as hex text writes two upper-case digits per byte with no separators. Loading hex text
// reads digits in either case, skips spaces and line breaks, and drops a final lone digit.
TEST_F(HexSwitchTest, SaveAsHexAndOpenFromHexRoundTrip) {
    const QByteArray bytes("\x0a\xff\0\x41", 4);
    cm::TEditForm* form = m_main->OpenFile(writeFile("r.bin", bytes));
    ASSERT_TRUE(form && form->isHexView());
    const QString hexName = m_files.filePath("r.hex");
    answerFileDialog(hexName);
    action(cm::kFileSaveAsHex)->trigger();
    EXPECT_EQ(cm::test::readBytes(hexName), QByteArray("0AFF0041"));

    // Changes the data first, so the load below visibly replaces it.
    form->hexEdit()->document()->ChangeByte(0, 0x99);
    // Reads as 0a ff 00 41, and the trailing 7 is dropped, giving back the original four bytes.
    ASSERT_TRUE(cm::test::writeBytes(hexName, "0aff\r\n0041 7"));
    answerFileDialog(hexName, true);
    action(cm::kFileOpenHex)->trigger();
    cm::HexDocument* data = form->hexEdit()->document();
    EXPECT_EQ(data->AsText(), bytes);
    // Loading is one undoable step that leaves the document modified.
    EXPECT_EQ(data->UndoDescription(), "Replace selection");
    EXPECT_TRUE(data->isModified());
    // The read-only box ticked in the dialog marks the file read-only.
    EXPECT_TRUE(data->ReadOnlyFile());
}

} // namespace
