/*
 * Drives the main window end to end through its public calls, its commands and its modal dialogs,
 * and checks closing questions, session reopening, saving, settings kept across a restart,
 * encodings, the hex view, command states, toolbars, the tab popup, font commands and menu layout.
 * Each test builds a TCalamint_MainForm and calls firstShow before anything else, then opens files
 * that the fixture wrote. Most tests end with close(), which writes the session, position and
 * settings files that later assertions read back. Questions are answered by a MessageBoxAnswers
 * object, whose block limits which questions it answers. Dialogs are driven by a zero-delay timer
 * queued before the command that opens them.
 */
#include "app/ui/main_form.h"
#include "app/ui/document_area.h"
#include "app/ui/document_controller.h"
#include "app/ui/edit_form.h"
#include "app/ui/load_form.h"
#include "app/ui/shell_commands.h"
#include "hex/ui/hex_edit.h"
#include "platform/editor/editor.h"
#include "platform/shell/command_registry.h"
#include "platform/storage/data_folder.h"
#include "support/file_fixtures.h"
#include "support/main_window_fixture.h"
#include "support/message_box_answers.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using cm::TCalamint_MainForm;
using cm::test::MessageBoxAnswers;

namespace {

// Every test here starts from settings with ReOpenLast=1, so a second main window's firstShow
// reopens whatever the first one had open when it closed.
class MainFormTest : public cm::test::MainWindowTest {
protected:
    // Confirmations on, so closing asks.
    void SetUp() override { useSettings("[Settings]\r\nNoConfirmation_Checked=0\r\n[General]\r\nReOpenLast=1\r\n"); }
};

} // namespace

// Both documents are edited, so closing asks twice; Cancel on the second question must abort the
// whole close even though the first was already answered No.
TEST_F(MainFormTest, CancelAtSecondQuestionKeepsAllOpenAndWritesNothing) {
    const QString a = writeFile("a.txt", "alpha\n");
    const QString b = writeFile("b.txt", "beta\n");
    TCalamint_MainForm main;
    main.firstShow({});
    ASSERT_TRUE(main.OpenFile(a));
    ASSERT_TRUE(main.OpenFile(b));
    // The caret of a freshly opened file sits at its start, so each "x" goes before the first
    // byte; that is why the saved files later read "xalpha" and "xbeta".
    for (cm::TEditForm* form : main.documents())
        form->editor()->insertAtCaret("x");

    {
        // Answers are taken in question order: No for the first document, Cancel for the second.
        MessageBoxAnswers answers({QMessageBox::No, QMessageBox::Cancel});
        EXPECT_FALSE(main.close());
        EXPECT_EQ(answers.texts.size(), 2);
        // Only the wording of the first question is pinned, and only by its prefix.
        EXPECT_TRUE(answers.texts.value(0).startsWith("The text in the \""));
    }
    EXPECT_EQ(main.documents().size(), 2);
    // A cancelled close must write neither the recent-files list nor the last-session file.
    EXPECT_FALSE(QFile::exists(cm::dataFilePath("RecentFiles.dat")));
    EXPECT_FALSE(QFile::exists(cm::dataFilePath("LastOpened.dat")));
    // The No answer did not save a either, so its bytes are unchanged.
    EXPECT_EQ(cm::test::readBytes(a), "alpha\n");

    // Yes saves, then everything closes and the session is remembered.
    {
        MessageBoxAnswers answers({QMessageBox::Yes, QMessageBox::Yes});
        // Two Yes answers save both documents and let close() succeed.
        EXPECT_TRUE(main.close());
    }
    // Runs pending events before the files are read back.
    QApplication::processEvents();
    EXPECT_EQ(cm::test::readBytes(a), "xalpha\n");
    EXPECT_EQ(cm::test::readBytes(b), "xbeta\n");
    const QByteArray lastOpened = cm::test::readBytes(cm::dataFilePath("LastOpened.dat"));
    // LastOpened.dat holds each open path followed by CRLF.
    EXPECT_TRUE(lastOpened.contains(a.toUtf8() + "\r\n"));
    EXPECT_TRUE(lastOpened.contains(b.toUtf8() + "\r\n"));
}

// The first window closes with two documents open, and the second window reopens them; its close
// must then leave the settings file exactly as the first close left it.
TEST_F(MainFormTest, ReopensLastSessionFrontToBackAndSettingsAreStable) {
    const QString a = writeFile("a.txt", "alpha\n");
    const QString b = writeFile("b c.txt", "beta\n");
    {
        TCalamint_MainForm main;
        main.firstShow({b}); // a path with a blank, unquoted
        main.OpenFile(a);
        ASSERT_EQ(main.documents().size(), 2);
        EXPECT_TRUE(main.close());
    }
    const QByteArray iniAfterFirst = cm::test::readBytes(cm::settingsFilePath());
    {
        TCalamint_MainForm main;
        main.firstShow({});
        ASSERT_EQ(main.documents().size(), 2);
        // a was opened last, so it was the front window at close; after reopening, it must be the
        // active one again.
        EXPECT_EQ(main.activeDocument()->fileName(), a); // the front one ends on top
        // The session file is expected to be gone once its documents have been reopened.
        EXPECT_FALSE(QFile::exists(cm::dataFilePath("LastOpened.dat")));
        EXPECT_TRUE(main.close());
    }
    // Comparing as std::string makes gtest print both contents in readable form on a mismatch.
    EXPECT_EQ(cm::test::readBytes(cm::settingsFilePath()).toStdString(), iniAfterFirst.toStdString());
}

TEST_F(MainFormTest, SaveRoundTripsBytesAndModifiedRule) {
    // The explicit length keeps every byte as written: 4 for "caf" and the following byte, 2 for
    // CRLF, 4 for "line", 1 for LF and 4 for "last", 15 in all.
    const QByteArray original("caf\xe9\r\nline\nlast", 15); // ANSI, mixed line ends, no final break
    const QString path = writeFile("latin.txt", original);
    TCalamint_MainForm main;
    main.firstShow({});
    cm::TEditForm* form = main.OpenFile(path);
    ASSERT_TRUE(form);
    cm::Editor* editor = form->editor();
    editor->insertAtCaret("z");
    EXPECT_TRUE(form->isModified());
    // Undoing the only edit returns the text to its loaded state, so the form must report itself
    // unmodified.
    editor->undo();
    EXPECT_FALSE(form->isModified()); // back to the file on disk

    // Saving an unedited document must reproduce its encoding, its mixed line ends and its missing
    // final break.
    EXPECT_TRUE(main.documentController().saveTo(*form, path, false));
    EXPECT_EQ(cm::test::readBytes(path), original); // unedited: byte for byte

    // After this save the file on disk starts with "a"; inserting "b" and then undoing twice
    // removes both letters, so the text no longer matches the disk.
    editor->insertAtCaret("a");
    EXPECT_TRUE(main.documentController().saveTo(*form, path, false));
    editor->insertAtCaret("b");
    editor->undo();
    editor->undo();
    EXPECT_TRUE(form->isModified()); // undone past the save: differs from the file on disk
}

// The Macro menu's load/save choices are written once, by their owner, and survive a restart.
TEST_F(MainFormTest, MacroLoadSaveChoicesSurviveARestart) {
    {
        TCalamint_MainForm main;
        main.firstShow({});
        // The zero-delay timer is queued before the command runs, so it fires from the event loop
        // that runs while the dialog is shown; it fills in the load file and the save-run value,
        // then accepts.
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* form = qobject_cast<QDialog*>(w); form && form->objectName() == "MLSForm") {
                    form->findChild<QLineEdit*>("On_Load")->setText("/m/load.clm");
                    form->findChild<QSpinBox*>("On_Save_Run")->setValue(4);
                    form->accept();
                }
        });
        main.commands().action(cm::CommandId("MLoadSave"))->trigger();
        // Closing is what writes the macro choices to the settings file checked below.
        EXPECT_TRUE(main.close());
    }
    const QByteArray ini = cm::test::readBytes(cm::settingsFilePath());
    // Streaming the settings text into the failure message shows the whole file when a key is
    // missing.
    EXPECT_TRUE(ini.contains("Macro_LoadFile=/m/load.clm")) << ini.constData();
    EXPECT_TRUE(ini.contains("Macro_SaveFile_Run=4")) << ini.constData();
    // A fresh main window, built after the first one was destroyed, reads the settings again.
    TCalamint_MainForm main;
    main.firstShow({});
    QString shownLoadFile;
    QTimer::singleShot(0, [&shownLoadFile] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<QDialog*>(w); form && form->objectName() == "MLSForm") {
                shownLoadFile = form->findChild<QLineEdit*>("On_Load")->text();
                // Rejecting leaves the settings alone; only the text the dialog showed is
                // captured.
                form->reject();
            }
    });
    main.commands().action(cm::CommandId("MLoadSave"))->trigger();
    EXPECT_EQ(shownLoadFile, "/m/load.clm");
    EXPECT_TRUE(main.close());
}

TEST_F(MainFormTest, PositionComesBackAfterRestart) {
    const QString path = writeFile("p.txt", "one\ntwo\nthree\nfour\n");
    {
        TCalamint_MainForm main;
        main.firstShow({});
        cm::TEditForm* form = main.OpenFile(path);
        ASSERT_TRUE(form);
        // The caret, a bookmark and the read-only state are set so that closing has a position
        // worth saving for this file.
        form->editor()->setCaret(3, 4);
        form->editor()->setBookmark(5, 2, 2);
        form->editor()->setReadOnly(true);
        EXPECT_TRUE(main.close());
    }
    // The whole data file is compared, so any change to its field order, spacing or CRLF line ends
    // fails here.
    EXPECT_EQ(cm::test::readBytes(cm::dataFilePath("Position.dat")), (path + "\r\n3 4 1\r\n1 5 2 2\r\n").toUtf8());
    {
        TCalamint_MainForm main;
        main.firstShow({}); // reopens p.txt from the last session
        ASSERT_EQ(main.documents().size(), 1);
        cm::Editor* editor = main.documents().first()->editor();
        EXPECT_EQ(editor->caretLine(), 3);
        EXPECT_EQ(editor->caretColumn(), 4);
        EXPECT_TRUE(editor->isReadOnly());
        int line = 0, column = 0;
        // bookmark() reports whether bookmark 5 exists and fills in its line and column.
        EXPECT_TRUE(editor->bookmark(5, &line, &column));
        EXPECT_EQ(line, 2);
        EXPECT_EQ(column, 2);
        EXPECT_TRUE(main.close());
    }
}

// Ctrl+S typed into the focused editor must reach the File Save command rather than the editor's
// own key handling; afterwards the file holds the typed text and the form is clean.
TEST_F(MainFormTest, MenuShortcutsWinOverEditorKeys) {
    const QString path = writeFile("k.txt", "abc\n");
    TCalamint_MainForm main;
    main.firstShow({});
    cm::TEditForm* form = main.OpenFile(path);
    ASSERT_TRUE(form);
    // Focus set on a widget only takes effect inside the active window, so the main window is made
    // active first.
    QApplication::setActiveWindow(&main);
    form->editor()->setFocus();
    // The caret starts at the beginning of the file, so "xy" ends up before "abc".
    QTest::keyClicks(form->editor(), "xy");
    QTest::keyClick(form->editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(cm::test::readBytes(path), "xyabc\n");
    EXPECT_FALSE(form->isModified());
}

TEST_F(MainFormTest, FileDroppedOnAnEditorLoadsThroughTheWaitWindow) {
    const QString path = writeFile("dropped.txt", "one\ntwo\nthree\n");
    TCalamint_MainForm main;
    main.firstShow({});
    // The callback gets the file name and the bytes the worker read, and hands them to the
    // controller to open as a document.
    cm::TLoadForm load(&main, path, [&main](const QString& name, const QByteArray* bytes) {
        main.documentController().open(name, bytes);
    });
    load.exec(); // closes itself once the worker has read the file
    EXPECT_TRUE(load.Finished);
    ASSERT_EQ(main.documents().size(), 1);
    EXPECT_EQ(main.documents().first()->editor()->lineCount(), 3);
    // The progress label ends on 3, the same as the three lines read.
    EXPECT_EQ(load.findChild<QLabel*>("lblProgress")->text(), "3");
}

TEST_F(MainFormTest, ChildSectionHoldsTheHexViewClosedLast) {
    // 300 bytes of 0 and 300 bytes of 1; the assertion below requires both files to open in the
    // hex view.
    const QString a = writeFile("a.bin", QByteArray(300, '\0'));
    const QString b = writeFile("b.bin", QByteArray(300, '\1'));
    {
        TCalamint_MainForm main;
        main.firstShow({});
        cm::TEditForm* first = main.OpenFile(a);
        cm::TEditForm* second = main.OpenFile(b);
        ASSERT_TRUE(first && second && first->isHexView() && second->isHexView());
        first->hexEdit()->setBytesPerLine(8);
        second->hexEdit()->setBytesPerLine(32);
        // Closing one child window writes its bytes-per-line to the Child section at once, before
        // the main window closes.
        first->subWindow()->close();
        EXPECT_EQ(cm::IniFile(cm::settingsFilePath()).readInt("Child", "HexEdit_BytesPerLine", 0), 8);
        EXPECT_TRUE(main.close());
    }
    // After the main window closes, the value is 32, the one from the last hex view to close.
    EXPECT_EQ(cm::IniFile(cm::settingsFilePath()).readInt("Child", "HexEdit_BytesPerLine", 0), 32);
}

TEST_F(MainFormTest, EveryEncodingOpensAsTextAndSavesByteForByte) {
    // An explicit length keeps the embedded zero bytes; without it QByteArray would stop at the
    // first NUL. Here that is 2 + 10 = 12 bytes.
    const QByteArray utf16le(
        "\xff\xfe"
        "a\0b\0\r\0\n\0\xe9\0",
        12);
    const QByteArray utf16be(
        "\xfe\xff"
        "\0a\0\n\0b",
        8);
    // The nul.txt case is 5 + 92 + 3 = 100 bytes with one NUL and CRLF, CR and LF line ends, which
    // is why its expected status says Mixed.
    const struct {
        const char* name;
        QByteArray bytes;
        // The expected formatDescription() text: the encoding, then the line-end kind, separated
        // by a middle dot.
        QString status;
    } cases[] = {
        {"u16le.txt", utf16le, QString::fromUtf8("UTF-16 LE \u00b7 CRLF")},
        {"u16be.txt", utf16be, QString::fromUtf8("UTF-16 BE \u00b7 LF")},
        {"bom.txt", QByteArray("\xef\xbb\xbfline one\nline two\nthree\n"), QString::fromUtf8("UTF-8 BOM \u00b7 LF")},
        // One NUL in 100 bytes is still text.
        {"nul.txt", QByteArray("a\0b\r\n", 5) + QByteArray(92, 'c') + "\rd\n", QString::fromUtf8("UTF-8 \u00b7 Mixed")},
    };
    TCalamint_MainForm main;
    main.firstShow({});
    // Each case is written, opened, saved over itself without edits and compared byte for byte;
    // the case name is streamed into every failure.
    for (const auto& c : cases) {
        const QString path = writeFile(c.name, c.bytes);
        cm::TEditForm* form = main.OpenFile(path);
        ASSERT_TRUE(form) << c.name;
        EXPECT_FALSE(form->isHexView()) << c.name;
        EXPECT_EQ(form->document().formatDescription(), c.status) << c.name;
        ASSERT_TRUE(main.documentController().saveTo(*form, path, false));
        EXPECT_EQ(cm::test::readBytes(path), c.bytes) << c.name;
    }
}

TEST_F(MainFormTest, HexSaveGoesThroughTheWriteStepAndKeepsTheOldBytesAsBackup) {
    // Appends CreateBackup=1 to the settings file the fixture wrote, before any main window reads
    // it.
    QFile ini(cm::settingsFilePath());
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("CreateBackup=1\r\n");
    ini.close();
    const QByteArray original("\x00\x01\x02\x03", 4);
    const QString path = writeFile("data.bin", original);
    TCalamint_MainForm main;
    main.firstShow({});
    cm::TEditForm* form = main.OpenFile(path);
    ASSERT_TRUE(form && form->isHexView());
    // Index 1 is the second byte, so the file should become 00 41 02 03.
    ASSERT_TRUE(form->hexEdit()->document()->ChangeByte(1, 0x41));
    EXPECT_TRUE(form->isModified());

    // The save goes through the menu command rather than saveTo, so the command's path, backup
    // included, is exercised.
    main.commands().action(cm::kFileSave)->trigger();
    EXPECT_EQ(cm::test::readBytes(path), QByteArray("\x00\x41\x02\x03", 4));
    // The backup takes the file's base name with a BAK extension and holds the bytes from before
    // the save.
    EXPECT_EQ(cm::test::readBytes(m_files.filePath("data.BAK")), original);
    EXPECT_FALSE(form->isModified());
    // After saving, the hex undo history is empty.
    EXPECT_FALSE(form->hexEdit()->document()->CanUndo());
}

TEST_F(MainFormTest, CommandStatesFollowTheActiveView) {
    const QString text = writeFile("t.txt", "some text\n");
    const QString bin = writeFile("b.bin", QByteArray(64, '\0'));
    TCalamint_MainForm main;
    main.firstShow({});
    auto enabled = [&main](cm::CommandId id) { return main.commands().action(id)->isEnabled(); };
    // With no document open, Save and Cascade are disabled and Open stays enabled.
    EXPECT_FALSE(enabled(cm::kFileSave));
    EXPECT_FALSE(enabled(cm::kCascade));
    EXPECT_TRUE(enabled(cm::kFileOpen));

    cm::TEditForm* textForm = main.OpenFile(text);
    ASSERT_TRUE(textForm);
    EXPECT_TRUE(enabled(cm::kFileSave));
    EXPECT_TRUE(enabled(cm::kEditSelectAll));
    // Copy and Save Selection As need a selection; Select All enables both.
    EXPECT_FALSE(enabled(cm::kEditCopy));
    EXPECT_FALSE(enabled(cm::kSaveSelectionAs));
    textForm->editor()->selectAllText();
    EXPECT_TRUE(enabled(cm::kEditCopy));
    EXPECT_TRUE(enabled(cm::kSaveSelectionAs));
    // The read-only command sets the editor read-only, checks its own action and disables Paste.
    main.commands().action(cm::kReadOnly)->trigger();
    EXPECT_TRUE(textForm->editor()->isReadOnly());
    EXPECT_TRUE(main.commands().action(cm::kReadOnly)->isChecked());
    EXPECT_FALSE(enabled(cm::kEditPaste));

    cm::TEditForm* hexForm = main.OpenFile(bin);
    ASSERT_TRUE(hexForm && hexForm->isHexView());
    EXPECT_TRUE(enabled(cm::kFileSave));
    EXPECT_FALSE(enabled(cm::kEditSelectAll));
    EXPECT_FALSE(enabled(cm::kEditRedo));
    // The check mark follows the active view: the hex form is not read-only.
    EXPECT_FALSE(main.commands().action(cm::kReadOnly)->isChecked());
    {
        // Text-only file commands refuse the hex view with a message.
        MessageBoxAnswers answers({QMessageBox::Ok});
        // Rename refuses the hex view with exactly one message.
        main.commands().action(cm::kRename)->trigger();
        EXPECT_EQ(answers.texts, QStringList{"You cannot use this feature in the hex editor."});
    }
    EXPECT_TRUE(main.close());
}

TEST_F(MainFormTest, SaveAllWritesOnlyModifiedAndRevertReloads) {
    const QString a = writeFile("a.txt", "alpha\n");
    const QString b = writeFile("b.txt", "beta\n");
    TCalamint_MainForm main;
    main.firstShow({});
    cm::TEditForm* formA = main.OpenFile(a);
    ASSERT_TRUE(formA && main.OpenFile(b));
    formA->editor()->insertAtCaret("x");
    // b changes on disk behind its editor; because b's form is unmodified, Save All must leave
    // this new content alone.
    writeFile("b.txt", "changed elsewhere\n");

    main.commands().action(cm::kSaveAll)->trigger();
    EXPECT_EQ(cm::test::readBytes(a), "xalpha\n");
    EXPECT_EQ(cm::test::readBytes(b), "changed elsewhere\n"); // unmodified: not rewritten

    // Opening a file that is already open returns its existing form.
    ASSERT_EQ(main.OpenFile(a), formA); // already open: brought to the front
    formA->editor()->insertAtCaret("y");
    {
        MessageBoxAnswers answers({QMessageBox::Yes});
        // Revert asks once; Yes reloads a from disk, which drops "y" and brings back the saved
        // "xalpha".
        main.commands().action(cm::kRevertToSaved)->trigger();
        EXPECT_EQ(answers.texts.size(), 1);
    }
    EXPECT_EQ(formA->editor()->utf8Bytes(), "xalpha\n");
    EXPECT_FALSE(formA->isModified());
    EXPECT_TRUE(main.close());
}

TEST_F(MainFormTest, ToolbarsShowTheirCommandsFollowTheirChecksAndComeBack) {
    const cm::CommandId showEdit{"Edit_Toolbar"};
    const cm::CommandId showFile{"ButtonToolbar1"};
    {
        TCalamint_MainForm main;
        main.firstShow({});
        auto* edit = main.findChild<QToolBar*>("EditToolbar");
        auto* file = main.findChild<QToolBar*>("FileToolbar");
        ASSERT_TRUE(edit && file);
        EXPECT_TRUE(edit->actions().contains(main.commands().action(cm::kEditCopy)));
        // Every toolbar button must show either an icon or, when its style is text-only, its
        // caption.
        for (QToolBar* bar : main.findChildren<QToolBar*>())
            for (QAction* a : bar->actions()) {
                auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
                if (button && !a->isSeparator()) { // never blank: an icon or the caption
                    EXPECT_TRUE(!a->icon().isNull() || button->toolButtonStyle() == Qt::ToolButtonTextOnly)
                        << a->objectName().toStdString();
                }
            }

        // The Edit toolbar toggle starts checked; triggering it hides the bar and clears the
        // check.
        QAction* toggle = main.commands().action(showEdit);
        EXPECT_TRUE(toggle->isChecked());
        toggle->trigger();
        EXPECT_TRUE(edit->isHidden());
        EXPECT_FALSE(toggle->isChecked());
        // Hidden by other means: the check mark follows.
        file->hide();
        EXPECT_FALSE(main.commands().action(showFile)->isChecked());
        file->show();
        EXPECT_TRUE(main.commands().action(showFile)->isChecked());

        QAction* statusBar = main.commands().action(cm::CommandId{"StatusBar1"});
        statusBar->trigger();
        EXPECT_TRUE(main.statusBar()->isHidden());
        EXPECT_FALSE(statusBar->isChecked());
        statusBar->trigger();
        EXPECT_FALSE(main.statusBar()->isHidden());
        // ToolBar1 acts on all toolbars at once.
        QAction* allBars = main.commands().action(cm::CommandId{"ToolBar1"});
        allBars->trigger(); // one bar still shown: all go
        EXPECT_TRUE(file->isHidden());
        EXPECT_FALSE(allBars->isChecked());
        allBars->trigger();
        EXPECT_FALSE(edit->isHidden());
        // The Edit toolbar is left hidden and the File toolbar shown, so the restart below has
        // both states to bring back.
        main.commands().action(showEdit)->trigger(); // hidden again for the restart below
        EXPECT_TRUE(main.close());
    }
    TCalamint_MainForm main;
    main.firstShow({});
    // After the restart, both the hidden state and the cleared check mark come back.
    EXPECT_TRUE(main.findChild<QToolBar*>("EditToolbar")->isHidden());
    EXPECT_FALSE(main.commands().action(showEdit)->isChecked());
    EXPECT_FALSE(main.findChild<QToolBar*>("FileToolbar")->isHidden());
    EXPECT_TRUE(main.close());
}

TEST_F(MainFormTest, TabPopupActsOnTheTabUnderThePointer) {
    const QString a = writeFile("a.txt", "alpha\n");
    const QString b = writeFile("b.txt", "beta\n");
    TCalamint_MainForm main;
    main.firstShow({});
    cm::TEditForm* first = main.OpenFile(a);
    ASSERT_TRUE(first && main.OpenFile(b));
    QApplication::processEvents(); // the tabs follow the windows
    auto* area = main.findChild<cm::DocumentArea*>();
    auto* tabs = main.findChild<QTabBar*>("WinMDI");
    ASSERT_TRUE(area && tabs);
    ASSERT_EQ(tabs->count(), 2);

    // A point near the right edge at half height lies past both tabs; there, every popup action
    // must be disabled.
    QMenu* popup = area->tabPopup(QPoint(tabs->width() - 2, tabs->height() / 2)); // empty space
    for (QAction* action : popup->actions())
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    // Tab 0 belongs to a, the first file opened, while b is the active window.
    popup = area->tabPopup(tabs->tabRect(0).center());
    QAction* minimize = nullptr;
    for (QAction* action : popup->actions()) {
        EXPECT_TRUE(action->isEnabled() || action->isSeparator());
        // The action is found by its caption, mnemonic ampersand included.
        if (action->text() == "&Minimize")
            minimize = action;
    }
    ASSERT_TRUE(minimize);
    minimize->trigger();
    // Minimize acts on the tab under the pointer (a), not on the active window (b).
    EXPECT_TRUE(first->subWindow()->isMinimized());
    EXPECT_TRUE(main.close());
}

TEST_F(MainFormTest, FontSizeCommandsFollowTheViewAndKeepEachDocumentsState) {
    const QString text = writeFile("t.txt", "text\n");
    const QString bin = writeFile("b.bin", QByteArray(64, '\0'));
    TCalamint_MainForm main;
    main.firstShow({});
    cm::TEditForm* textForm = main.OpenFile(text);
    ASSERT_TRUE(textForm);
    textForm->editor()->setReadOnly(true);
    textForm->editor()->setInsertMode(false);
    textForm->editor()->setSelectionMode(cm::SelectionMode::Column);
    // Reads the text editor's current point size on each call.
    auto textSize = [&] { return textForm->editor()->options().font.pointSize; };
    const int before = textSize();
    // One increase adds a point to the document and to the template alike.
    main.commands().action(cm::kIncreaseFont)->trigger();
    EXPECT_EQ(textSize(), before + 1);
    EXPECT_EQ(main.EditTemplate()->options().font.pointSize, before + 1);
    EXPECT_TRUE(textForm->editor()->isReadOnly()); // the template does not reset it
    EXPECT_FALSE(textForm->editor()->insertMode());
    EXPECT_EQ(textForm->editor()->options().selectionMode, cm::SelectionMode::Column);
    // before + 3 decreases would pass zero without a floor; for example, from 10 the size reaches
    // 1 after 9 steps and stays there for the other 4.
    for (int i = 0; i < before + 3; ++i)
        main.commands().action(cm::kDecreaseFont)->trigger();
    EXPECT_EQ(textSize(), 1); // the smallest text size

    // A chosen editor font goes to the open documents, not to the template.
    QFont chosen(QStringLiteral("DejaVu Sans Mono"), 14);
    // The chosen font reaches every open document but leaves the template at 1, so a new document
    // still starts at 1.
    main.documentController().setEditorFontEverywhere(chosen);
    EXPECT_EQ(textSize(), 14);
    EXPECT_TRUE(textForm->editor()->isReadOnly());
    EXPECT_EQ(main.EditTemplate()->options().font.pointSize, 1);
    EXPECT_EQ(main.documentController().newDocument()->editor()->options().font.pointSize, 1);
    // Reopening the already open text file returns its existing form.
    main.OpenFile(text);

    cm::TEditForm* hexForm = main.OpenFile(bin);
    ASSERT_TRUE(hexForm && hexForm->isHexView());
    // The hex font starts at 3; three decreases must stop at 2.
    QFont font = hexForm->hexEdit()->hexFont();
    font.setPointSize(3);
    hexForm->hexEdit()->setHexFont(font);
    for (int i = 0; i < 3; ++i)
        main.commands().action(cm::kDecreaseFont)->trigger();
    EXPECT_EQ(hexForm->hexEdit()->hexFont().pointSize(), 2); // the smallest hex size
    EXPECT_EQ(textSize(), 14);                               // text untouched from the hex view
    {
        MessageBoxAnswers answers({QMessageBox::Yes});
        // Restore asks once; Yes sets both the text and the hex size to 10 and leaves read-only as
        // it was.
        main.commands().action(cm::kRestoreFonts)->trigger();
        EXPECT_EQ(answers.texts, QStringList{"Are you sure you want to restore editor fonts to their defaults?"});
    }
    EXPECT_EQ(textSize(), 10);
    EXPECT_EQ(hexForm->hexEdit()->hexFont().pointSize(), 10);
    EXPECT_TRUE(textForm->editor()->isReadOnly());
    EXPECT_TRUE(main.close());
}

namespace {

// A menu as the user sees it: visible items by name, "|" for a separator
// between them (leading, trailing and repeated ones do not show).
QStringList visibleLayout(const QMenu* menu) {
    // Example: actions [sep, A, sep, sep, B, sep] give A | B. The first separator is dropped
    // because out is empty, the third because the last entry is already "|", and the trailing one
    // after the loop.
    QStringList out;
    for (QAction* a : menu->actions()) {
        // Hidden actions are skipped before the separator check, so separators around hidden items
        // collapse as well.
        if (!a->isVisible())
            continue;
        if (a->isSeparator()) {
            if (!out.isEmpty() && out.last() != "|")
                out << "|";
        } else {
            // A submenu entry is named by its submenu's object name; any other entry by its
            // action's.
            out << (a->menu() ? a->menu()->objectName() : a->objectName());
        }
    }
    if (!out.isEmpty() && out.last() == "|")
        out.removeLast();
    return out;
}

} // namespace

// Features put their items into the groups the shell declares; nobody moves actions by hand.
TEST_F(MainFormTest, FeatureItemsLandInTheirMenuGroups) {
    TCalamint_MainForm main;
    main.firstShow({});
    const QStringList file = visibleLayout(main.findChild<QMenu*>("File1"));
    const auto at = [&file](const char* name) { return file.indexOf(QString::fromLatin1(name)); };
    // On failure, the whole File menu layout is printed.
    ASSERT_GE(at("Sort1"), 0) << file.join(' ').toStdString();
    // Sort1 stands alone between two separators, directly followed by Close1.
    EXPECT_EQ(file.mid(at("Sort1") - 1, 4), QStringList({"|", "Sort1", "|", "Close1"}));
    EXPECT_LT(at("CopyFilePathName1"), at("Sort1"));
    EXPECT_EQ(file.value(at("CloseAllFiles") + 1), "|");
    EXPECT_LT(at("CloseAllFiles"), at("FilePrintSetupItem"));
    // Export1 comes just before a separator and the two exit items.
    EXPECT_EQ(file.mid(at("Export1"), 4), QStringList({"Export1", "|", "ExitWindows1", "FileExitItem"}));
    EXPECT_EQ(file.last(), "FileExitItem") << file.join(' ').toStdString();

    const QStringList view = visibleLayout(main.findChild<QMenu*>("View1"));
    const qsizetype fonts = view.indexOf("ViewRestoreFonts");
    // The font and colour restore items sit together, closed by a separator.
    EXPECT_EQ(view.mid(fonts, 4), QStringList({"ViewRestoreFonts", "SetEditorColors", "ViewRestoreColors", "|"}));
    EXPECT_EQ(view.first(), "SyntaxHighlighting");

    const QStringList help = visibleLayout(main.findChild<QMenu*>("Help1"));
    EXPECT_EQ(help.first(), "HelpContents");
    // About1 comes last, after a separator.
    EXPECT_EQ(help.mid(help.size() - 2), QStringList({"|", "About1"}));

    // The editor popup starts with Undo and carries the read-only item.
    const QStringList popup = visibleLayout(main.findChild<QMenu*>("EditorPopup"));
    EXPECT_EQ(popup.first(), "EditUndoItem");
    EXPECT_TRUE(popup.contains("ReadOnly1"));
    EXPECT_TRUE(main.close());
}
