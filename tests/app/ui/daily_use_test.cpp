// What a new user meets in the first half hour: the window list and title,
// walking and closing documents from the keyboard, opening several files,
// folders and empty files, the hex view's status and commands, the keyboard
// after a dialog, and the order of the questions on closing.
#include "app/ui/document_controller.h"
#include "app/ui/edit_form.h"
#include "app/ui/main_form.h"
#include "app/ui/main_status_bar.h"
#include "app/ui/shell_commands.h"
#include "platform/editor/editor.h"
#include "platform/shell/command_registry.h"
#include "platform/storage/data_folder.h"
#include "support/file_fixtures.h"
#include "support/main_window_fixture.h"
#include "support/message_box_answers.h"
#include "utilities/ui/file_list_panel.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

using cm::TCalamint_MainForm;
using cm::test::MessageBoxAnswers;

namespace {

// Each test starts from settings with NoConfirmation_Checked=0; the closing test below expects the
// save questions to be asked.
class DailyUse : public cm::test::MainWindowTest {
protected:
    void SetUp() override { useSettings("[Settings]\r\nNoConfirmation_Checked=0\r\n"); }

    // Commands are looked up in the window's registry by their id string.
    QAction* action(TCalamint_MainForm& main, const char* id) { return main.commands().action(cm::CommandId(id)); }
};

// Finds the top-level menu by its caption, mnemonic ampersand included, and gives null when there
// is none.
QMenu* windowMenu(TCalamint_MainForm& main) {
    for (QAction* a : main.menuBar()->actions())
        if (a->text() == "&Window")
            return a->menu();
    return nullptr;
}

} // namespace

TEST_F(DailyUse, WindowMenuListsTheDocumentsAndTheTitleNamesTheActiveOne) {
    const QString a = writeFile("a.txt", "alpha\n");
    // The ampersand in the name must show as it is in the title but be doubled in the menu, where
    // a single one would mark a mnemonic.
    const QString b = writeFile("b&c.txt", "beta\n");
    TCalamint_MainForm main;
    main.firstShow({});
    EXPECT_EQ(main.windowTitle(), "Calamint");
    cm::TEditForm* first = main.OpenFile(a);
    ASSERT_TRUE(first && main.OpenFile(b));
    EXPECT_EQ(main.windowTitle(), "b&c.txt - Calamint");
    action(main, "ShowFullPath")->trigger();
    EXPECT_EQ(main.windowTitle(), b + " - Calamint");
    // The second trigger turns the full path off again, so the later titles use the short name.
    action(main, "ShowFullPath")->trigger();

    QMenu* menu = windowMenu(main);
    ASSERT_TRUE(menu);
    for (int twice = 0; twice < 2; ++twice) { // filled afresh each time
        // Emitting aboutToShow rebuilds the list as opening the menu would.
        emit menu->aboutToShow();
        QStringList listed;
        QAction* checked = nullptr;
        // Document entries are those whose text starts with "&" and a digit; other Window items
        // are skipped.
        for (QAction* item : menu->actions())
            if (item->text().startsWith('&') && item->text().at(1).isDigit()) {
                listed << item->text();
                if (item->isChecked())
                    checked = item;
            }
        // The first entry shows a's path unchanged; the second shows b's path with its "&"
        // doubled.
        ASSERT_EQ(listed, QStringList({"&1 " + a, "&2 " + QString(b).replace("&", "&&")}));
        ASSERT_TRUE(checked);
        // The checked entry is the active document, the last one opened.
        EXPECT_EQ(checked->text(), listed[1]);
    }
    // The document entries come last, so with two documents "&1" is second from the end.
    menu->actions()[menu->actions().size() - 2]->trigger(); // "&1"
    EXPECT_EQ(main.activeDocument(), first);
    EXPECT_EQ(main.windowTitle(), "a.txt - Calamint");

    main.documentController().closeAll();
    // The windows go, then the area says it is empty.
    EXPECT_TRUE(QTest::qWaitFor([&main] { return main.windowTitle() == "Calamint"; }, 2000));
    EXPECT_TRUE(main.documents().isEmpty());
}

TEST_F(DailyUse, KeysWalkTheDocumentsInTabOrderAndCtrlF4ClosesOne) {
    TCalamint_MainForm main;
    main.firstShow({});
    QList<cm::TEditForm*> docs;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        docs << main.OpenFile(writeFile(name, name));
    // The main window must be the active window for the key sequences below to reach the
    // shortcuts.
    QApplication::setActiveWindow(&main);
    main.documentController().open(docs[0]->fileName()); // history now a, c, b; tabs a, b, c
    ASSERT_EQ(main.activeDocument(), docs[0]);
    // Focus moves to the editor of whichever document is active at each press, since that changes
    // between presses.
    auto press = [&main](const char* keys) {
        main.activeDocument()->editor()->setFocus();
        QTest::keySequence(main.activeDocument()->editor(), QKeySequence(QString::fromLatin1(keys)));
    };
    // Ctrl+Tab follows the tab order a, b, c and not the activation history, so from a it goes to
    // b.
    press("Ctrl+Tab");
    EXPECT_EQ(main.activeDocument(), docs[1]);
    press("Ctrl+Tab");
    EXPECT_EQ(main.activeDocument(), docs[2]);
    press("Ctrl+Tab");
    EXPECT_EQ(main.activeDocument(), docs[0]); // round again
    press("Ctrl+Shift+Tab");
    EXPECT_EQ(main.activeDocument(), docs[2]);
    // The PreviousWindow1 command steps back the same way the keys do, from c to b.
    action(main, "PreviousWindow1")->trigger();
    EXPECT_EQ(main.activeDocument(), docs[1]);

    press("Ctrl+F4");
    // The count is taken only after pending events have run.
    QApplication::processEvents();
    EXPECT_EQ(main.documents().size(), 2);
    EXPECT_FALSE(main.documents().contains(docs[1]));
}

TEST_F(DailyUse, OpenDialogOpensEverySelectedFileAndShowsEveryColumn) {
    const QString a = writeFile("first.txt", "1\n");
    const QString b = writeFile("second file.txt", "2\n");
    {
        // The Qt dialog is used because its parts can be found by object name, such as "treeView"
        // and "fileNameEdit".
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        cm::DocumentController::prepareOpenDialog(dialog);
        dialog.setDirectory(m_files.path());
        dialog.show();
        QApplication::processEvents();
        auto* tree = dialog.findChild<QTreeView*>("treeView");
        ASSERT_TRUE(tree && tree->isVisible());
        const QHeaderView* header = tree->header();
        int shown = 0;
        for (int section = 0; section < header->count(); ++section)
            if (!header->isSectionHidden(section)) {
                ++shown;
                // Each visible column's right edge must fall within the viewport's width.
                EXPECT_LE(header->sectionViewportPosition(section) + header->sectionSize(section),
                          tree->viewport()->width())
                    << "column " << section << " is cut off";
            }
        EXPECT_EQ(shown, 4); // name, size, type, date
    }

    TCalamint_MainForm main;
    main.firstShow({});
    bool typed = false;
    // Fires after the Open command's dialog is up. It points the dialog at the fixture folder,
    // types two quoted names and accepts. If no modal dialog is present, typed stays false and the
    // test stops at the check on typed.
    QTimer::singleShot(50, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->setDirectory(m_files.path());
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) {
            name->setText("\"first.txt\" \"second file.txt\"");
            typed = true;
        }
        static_cast<QDialog*>(dialog)->accept(); // as the Open button does
    });
    // The desktop's own dialog cannot be driven from here.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    main.commands().action(cm::kFileOpen)->trigger();
    // The attribute is cleared again so it does not stay set for later tests.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
    ASSERT_TRUE(typed);
    // One document for each quoted name, including the one with a blank.
    ASSERT_EQ(main.documents().size(), 2);
    QStringList names;
    for (cm::TEditForm* form : main.documents())
        names << form->fileName();
    EXPECT_TRUE(names.contains(a));
    EXPECT_TRUE(names.contains(b));
}

TEST_F(DailyUse, FolderIsCalledAFolderAndAnEmptyFileOpensAsText) {
    TCalamint_MainForm main;
    main.firstShow({});
    {
        // The box is answered Ok and its text is recorded in answers.texts.
        MessageBoxAnswers answers({QMessageBox::Ok});
        EXPECT_FALSE(main.OpenFile(m_files.path()));
        EXPECT_EQ(answers.texts, QStringList{"\"" + m_files.path() + "\" is a folder, not a file."});
    }
    const QString empty = writeFile("touched.txt", {});
    cm::TEditForm* form = main.OpenFile(empty); // AlwaysOpenHex is on by default
    ASSERT_TRUE(form);
    // Even with hex opening on by default, an empty file is shown as text.
    EXPECT_FALSE(form->isHexView());
    QApplication::setActiveWindow(&main);
    form->editor()->setFocus();
    QTest::keyClicks(form->editor(), "typed");
    // Only the typed bytes are present, so the file gave the editor no content of its own.
    EXPECT_EQ(form->editor()->utf8Bytes(), "typed");
}

TEST_F(DailyUse, HexViewShowsTheFileWritableAndDisablesTheTextCommands) {
    const QString path = writeFile("w.txt", "writable text\n");
    TCalamint_MainForm main;
    main.firstShow({});
    cm::TEditForm* form = main.OpenFile(path);
    ASSERT_TRUE(form);
    // With a selection, the commands that act on it are enabled in the text view, so any disabled
    // state after the switch comes from the hex view.
    form->editor()->selectAllText();
    const char* textOnly[] = {"EditSelectAll",       "SelectLine1",   "SelectRange1",
                              "SelectWord1",         "DeleteLine1",   "DeletetoEOL1",
                              "DeletetoBOL1",        "ShowCaret1",    "Replace1",
                              "FindPrevious1",       "WordCount",     "Insert1",
                              "SaveSelectionAs",     "PrintPreview1", "SpellChecker1",
                              "InsertColor1",        "MatchBrace1",   "WrapSelection",
                              "UppercaseSelection1", "InsTemplate",   "TransposeCharacters1",
                              "InsertDateTime1"};
    for (const char* id : textOnly)
        EXPECT_TRUE(action(main, id)->isEnabled()) << id << " in the text view";

    action(main, "ShowHexEditor")->trigger();
    ASSERT_TRUE(form->isHexView());
    // The HexCaret panel reads "A" for this writable file and, below, "R" once the file is
    // read-only.
    EXPECT_EQ(main.mainStatusBar()->panel(cm::MainStatusBar::HexCaret), "A");
    for (const char* id : textOnly)
        EXPECT_FALSE(action(main, id)->isEnabled()) << id << " in the hex view";
    // Saving stays available in the hex view.
    EXPECT_TRUE(action(main, "FileSaveItem")->isEnabled());

    // A read-only file says so, whichever way it came into the hex view.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    // If the file is still writable after its write permission is removed, as it is for root, the
    // read-only part is skipped.
    const bool rootIgnoresModes = QFileInfo(path).isWritable();
    {
        MessageBoxAnswers answers({QMessageBox::No}); // the switch left the data modified
        main.documentController().closeAll();
    }
    QApplication::processEvents();
    if (!rootIgnoresModes) {
        cm::TEditForm* again = main.OpenFile(path);
        action(main, "ShowHexEditor")->trigger();
        ASSERT_TRUE(again->isHexView());
        EXPECT_EQ(main.mainStatusBar()->panel(cm::MainStatusBar::HexCaret), "R");
    }
}

// WordCount shows one message box, answered Ok; afterwards the keyboard must reach the editor
// without the user clicking it.
TEST_F(DailyUse, KeyboardGoesBackToTheEditorAfterAMessageBox) {
    const QString path = writeFile("k.txt", "some words here\n");
    TCalamint_MainForm main;
    main.firstShow({});
    cm::TEditForm* form = main.OpenFile(path);
    ASSERT_TRUE(form);
    QApplication::setActiveWindow(&main);
    form->editor()->setFocus();
    {
        MessageBoxAnswers answers({QMessageBox::Ok});
        action(main, "WordCount")->trigger();
        EXPECT_EQ(answers.texts.size(), 1);
    }
    // Gives focus time to return to the editor before it is checked.
    QTest::qWait(50);
    EXPECT_EQ(QApplication::focusWidget(), form->editor());
    QTest::keyClicks(QApplication::focusWidget(), "x");
    // The "x" must land in the document's text, which the editor's bytes then start with.
    EXPECT_TRUE(form->editor()->utf8Bytes().startsWith("x"));
}

TEST_F(DailyUse, MacroQuestionComesBeforeTheSaveQuestion) {
    const QString a = writeFile("a.txt", "alpha\n");
    const QString b = writeFile("b.txt", "beta\n");
    // Recording starts without asking for a name.
    QFile ini(cm::settingsFilePath());
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[Edit_Template]\r\nMAskForName_Checked=0\r\n");
    ini.close();
    TCalamint_MainForm main;
    main.firstShow({});
    QApplication::setActiveWindow(&main);
    // Records a macro of two typed characters. The typing also changes the document, so closing it
    // meets both the macro and the save questions.
    auto recordInto = [&](cm::TEditForm* form) {
        form->editor()->setFocus();
        action(main, "MRecord")->trigger();
        QTest::keyClicks(form->editor(), "xy");
        action(main, "MStop")->trigger();
        ASSERT_TRUE(form->isModified());
    };
    const QString macroQuestion = "Current macro has not been saved. Would you like to save it?";
    recordInto(main.OpenFile(a));
    {
        // Both questions are answered No, so neither the macro nor the text is saved.
        MessageBoxAnswers answers({QMessageBox::No, QMessageBox::No});
        action(main, "Close1")->trigger();
        ASSERT_EQ(answers.texts.size(), 2);
        EXPECT_EQ(answers.texts[0], macroQuestion);
        EXPECT_TRUE(answers.texts[1].startsWith("The text in the \""));
    }
    QApplication::processEvents();
    EXPECT_TRUE(main.documents().isEmpty());

    recordInto(main.OpenFile(a));
    recordInto(main.OpenFile(b));
    {
        // Each of the two documents asks both questions in turn, macro first, so the macro
        // questions are at 0 and 2 and the save questions after each.
        MessageBoxAnswers answers({QMessageBox::No, QMessageBox::No, QMessageBox::No, QMessageBox::No});
        EXPECT_TRUE(main.close());
        ASSERT_EQ(answers.texts.size(), 4);
        for (int i : {0, 2}) {
            EXPECT_EQ(answers.texts[i], macroQuestion);
            EXPECT_TRUE(answers.texts[i + 1].startsWith("The text in the \""));
        }
    }
}

TEST_F(DailyUse, ToolbarsShowIconsOnlyAndWindowsTheProgramsIcon) {
    TCalamint_MainForm main;
    main.firstShow({});
    ASSERT_TRUE(main.OpenFile(writeFile("i.txt", "icons\n")));
    const QPalette original = QApplication::palette();
    // Each listed command must draw a 16-by-16 pixmap both on a light and on a dark window colour.
    for (const char* palette : {"light", "dark"}) {
        QPalette p = QApplication::palette();
        p.setColor(QPalette::Window, QString(palette) == "dark" ? QColor(40, 40, 40) : QColor(240, 240, 240));
        QApplication::setPalette(p);
        // The commands the desktop's themes commonly lack: drawn by us.
        for (const char* id :
             {"Close1", "CloseAllFiles", "SaveAll", "MatchBrace1", "Cascade1", "TileHorizontally1", "TileVertically1",
              "ArrangeAll1", "MinimizeAll1", "SearchAgain1", "FindPrevious1", "CompareFiles1", "ShowInBrowser"})
            EXPECT_FALSE(action(main, id)->icon().pixmap(16, 16).isNull()) << id << " on a " << palette << " palette";
    }
    // The palette is put back so later tests see the usual colours.
    QApplication::setPalette(original);
    const QIcon program = QApplication::windowIcon();
    ASSERT_FALSE(program.isNull());
    // Equal cache keys mean the very same icon is used, not merely a similar one.
    EXPECT_EQ(main.windowIcon().cacheKey(), program.cacheKey());
    EXPECT_EQ(main.activeDocument()->subWindow()->windowIcon().cacheKey(), program.cacheKey());
}

TEST_F(DailyUse, FileListStartsHomeThenAtTheFirstDocumentsFolder) {
    const QString path = writeFile("here.txt", "here\n");
    TCalamint_MainForm main;
    main.firstShow({});
    auto* panel = main.findChild<cm::FileListPanel*>();
    ASSERT_TRUE(panel);
    // With no document open, the list starts at the home folder.
    EXPECT_EQ(panel->path(), QDir::homePath());
    ASSERT_TRUE(main.OpenFile(path));
    // The first document moves the list to its own folder.
    EXPECT_EQ(panel->path(), QFileInfo(path).absolutePath());
    panel->setPath(QDir::homePath()); // the user's choice stays afterwards
    ASSERT_TRUE(main.OpenFile(writeFile("other.txt", "other\n")));
    // A later document leaves the user's choice alone.
    EXPECT_EQ(panel->path(), QDir::homePath());
}

TEST_F(DailyUse, WordCountNumbersStandInOneColumn) {
    TCalamint_MainForm main;
    main.firstShow({});
    ASSERT_TRUE(main.OpenFile(writeFile("w.txt", "a few words in here\n")));
    // The two start values differ, so the final comparison fails if the labels were never found.
    int rightOfWords = -1, rightOfCharacters = -2;
    QString text;
    // Reads the box's text and the right edges of both value labels in the box's coordinates, then
    // accepts the box.
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        text = box->text();
        auto* words = box->findChild<QLabel*>("WordsValue");
        auto* characters = box->findChild<QLabel*>("CharactersValue");
        if (words && characters && words->isVisible()) {
            rightOfWords = words->mapTo(box, words->contentsRect().topRight()).x();
            rightOfCharacters = characters->mapTo(box, characters->contentsRect().topRight()).x();
            EXPECT_EQ(words->text(), "5");
            EXPECT_EQ(characters->text(), "15");
        }
        box->accept();
    });
    action(main, "WordCount")->trigger();
    // Five words, "a few words in here", and 1 + 3 + 5 + 2 + 4 = 15 non-space characters.
    EXPECT_EQ(text, "Words: \t\t\t5\r\nNon-space characters: \t15"); // the designed text stays its text
    // Equal right edges mean the two numbers are right-aligned in one column.
    EXPECT_EQ(rightOfWords, rightOfCharacters);
}
