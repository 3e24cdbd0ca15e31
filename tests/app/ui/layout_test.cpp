// The main window's bars, tool windows and side panel: show/hide items in
// step with their windows, the layout across a restart, the Opened Files list.
#include "app/ui/document_controller.h"
#include "app/ui/edit_form.h"
#include "app/ui/main_form.h"
#include "app/ui/opened_files.h"
#include "app/ui/shell_commands.h"
#include "platform/editor/editor.h"
#include "platform/shell/command_registry.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/ini_file.h"
#include "support/file_fixtures.h"
#include "support/main_window_fixture.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QHash>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using cm::CommandId;
using cm::TCalamint_MainForm;

namespace {

class LayoutTest : public cm::test::MainWindowTest {
protected:
    // NoConfirmation_Checked=1, and ReOpenLast=0 turns off reOpenLast, which defaults to true.
    void SetUp() override { useSettings("[Settings]\r\nNoConfirmation_Checked=1\r\n[General]\r\nReOpenLast=0\r\n"); }

    static QAction* command(TCalamint_MainForm& main, const char* id) { return main.commands().action(CommandId{id}); }
};

// Pairs a command id with the object name of the window that command shows and hides.
struct Toggle {
    const char* command;
    const char* window;
};
// Every show/hide item and the window it shows.
const Toggle kToggles[] = {
    {"Menu1", "MenuToolbar"},        {"ButtonToolbar1", "FileToolbar"},         {"OpenFiles1", "Toolbar2"},
    {"ResWin", "ResultsWin"},        {"Find_Toolbar", "FindToolbar"},           {"Help_Toolbar", "HelpToolbar"},
    {"Edit_Toolbar", "EditToolbar"}, {"Indent_Toolbar", "IndentToolbar"},       {"Window_Toolbar", "WinToolbar"},
    {"Adv_Toolbar", "AdvToolbar"},   {"FileListProjectWindow1", "FileListWin"}, {"ShowTemplateWin", "TemplateWin"},
};

} // namespace

TEST_F(LayoutTest, EveryItemShowsAndHidesItsWindowAndFollowsItWhenClosedOtherwise) {
    TCalamint_MainForm main;
    main.firstShow({});
    for (const Toggle& t : kToggles) {
        SCOPED_TRACE(t.command);
        auto* window = main.findChild<QWidget*>(t.window);
        ASSERT_TRUE(window);
        QAction* item = command(main, t.command);
        // The window is shown directly, not by the item, so the check mark must follow the window
        // itself.
        window->show();
        QApplication::processEvents();
        EXPECT_TRUE(item->isChecked());
        // The first trigger hides the window and clears the mark; the second shows it and sets the
        // mark again.
        item->trigger();
        EXPECT_TRUE(window->isHidden());
        EXPECT_FALSE(item->isChecked());
        item->trigger();
        EXPECT_FALSE(window->isHidden());
        EXPECT_TRUE(item->isChecked());
        // Its own close button (a dock's) or any other hiding: the check mark follows.
        window->close();
        QApplication::processEvents();
        EXPECT_FALSE(item->isChecked());
    }
    EXPECT_TRUE(main.close());
}

TEST_F(LayoutTest, BarsShowTheirCommandsWithoutBlankButtonsAndTheMenusFollowTheRegistry) {
    TCalamint_MainForm main;
    main.firstShow({});
    auto* find = main.findChild<QToolBar*>("FindToolbar");
    ASSERT_TRUE(find);
    EXPECT_TRUE(find->actions().contains(command(main, "FindPrevious1")));
    auto* box = find->findChild<QLineEdit*>("SearchCombo");
    ASSERT_TRUE(box);       // the search feature's box sits on the shell's bar
    main.resize(3000, 800); // room for every bar in its row
    QApplication::processEvents();
    EXPECT_FALSE(box->isHidden());
    EXPECT_TRUE(main.findChild<QToolBar*>("IndentToolbar")->actions().contains(command(main, "IndentSelection1")));
    EXPECT_TRUE(main.findChild<QToolBar*>("WinToolbar")->actions().contains(command(main, "ArrangeAll1")));
    EXPECT_TRUE(main.findChild<QToolBar*>("Toolbar2")->findChild<QWidget*>("WinMDI"));

    // Every tool button on any bar must have an icon or show its caption as text only, so none is
    // drawn blank.
    for (QToolBar* bar : main.findChildren<QToolBar*>())
        for (QAction* a : bar->actions()) {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
            if (button && !a->isSeparator()) { // an icon or the caption
                EXPECT_TRUE(!a->icon().isNull() || button->toolButtonStyle() == Qt::ToolButtonTextOnly)
                    << a->objectName().toStdString();
            }
        }

    // The menu bar on the Menu Commands bar shows the registry's menus, later ones too.
    auto* mirror = main.findChild<QToolBar*>("MenuToolbar")->findChild<QMenuBar*>();
    ASSERT_TRUE(mirror);
    EXPECT_EQ(mirror->actions(), main.menuBar()->actions());
    // A menu created through the registry after start-up must appear on both menu bars.
    QMenu* later = main.commands().menu(QStringLiteral("&Later"));
    EXPECT_EQ(mirror->actions(), main.menuBar()->actions());
    EXPECT_TRUE(mirror->actions().contains(later->menuAction()));
    EXPECT_TRUE(main.close());
}

// One key, one command: a key two commands share runs neither.
TEST_F(LayoutTest, NoTwoCommandsShareAKey) {
    TCalamint_MainForm main;
    main.firstShow({});
    // Maps each key's text to the distinct object names that use it, so one action listing a key
    // twice still counts once.
    QHash<QString, QStringList> byKey;
    for (QAction* action : main.findChildren<QAction*>())
        for (const QKeySequence& key : action->shortcuts())
            if (!key.isEmpty() && !byKey[key.toString()].contains(action->objectName()))
                byKey[key.toString()] << action->objectName();
    // Any key held by more than one action fails, naming the key and the actions.
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << it.key().toStdString() << ": " << it.value().join(", ").toStdString();
    // Find Previous keeps Shift+F3.
    EXPECT_EQ(command(main, "FindPrevious1")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F3));
    EXPECT_TRUE(main.close());
}

TEST_F(LayoutTest, SidePanelIsOneDockWithItsPagesInOrder) {
    TCalamint_MainForm main;
    main.firstShow({});
    auto* panel = main.findChild<QDockWidget*>("FileListWin");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->windowTitle(), "Options");
    auto* pages = panel->findChild<QTabWidget*>("Options");
    ASSERT_TRUE(pages);
    QStringList titles, names;
    for (int i = 0; i < pages->count(); ++i) {
        titles << pages->tabText(i);
        names << pages->widget(i)->objectName();
    }
    EXPECT_EQ(titles, (QStringList{"File List", "Project", "Favorites", "Opened Files"}));
    EXPECT_EQ(names, (QStringList{"Sheet1", "ProjectSheet", "FavoritesSheet", "OpenedFilesSheet"}));
    for (const char* list : {"FilterCombo", "ProjectFiles", "FavoritesList", "OpenedFiles"})
        EXPECT_TRUE(pages->findChild<QWidget*>(list)) << list;
    // Exactly one dock may sit in the left area.
    int leftDocks = 0;
    for (QDockWidget* dock : main.findChildren<QDockWidget*>())
        leftDocks += main.dockWidgetArea(dock) == Qt::LeftDockWidgetArea;
    EXPECT_EQ(leftDocks, 1);
    EXPECT_TRUE(main.close());
}

TEST_F(LayoutTest, LayoutComesBackAfterARestart) {
    {
        // Written before the first window starts, so that window reads the setting as it comes up.
        cm::IniFile ini(cm::settingsFilePath());
        ini.writeBool("Edit_Template", "ProjectSheet_TabVisible", false);
        ASSERT_TRUE(ini.save());
    }
    {
        TCalamint_MainForm main;
        main.firstShow({});
        auto* pages = main.findChild<QTabWidget*>("Options");
        ASSERT_TRUE(pages);
        // Index 1 is the Project page in the page order checked by the side-panel test.
        EXPECT_FALSE(pages->isTabVisible(1)); // the preferences hid the Project tab
        // Index 2 is FavoritesSheet, whose name must be stored at exit.
        pages->setCurrentIndex(2);
        main.findChild<QDockWidget*>("ResultsWin")->close(); // by its close button
        command(main, "Indent_Toolbar")->trigger();
        command(main, "StatusBar1")->trigger();
        EXPECT_TRUE(main.close());
    }
    const cm::IniFile ini(cm::settingsFilePath());
    // Each default passed to readBool is the opposite of the expected value, so a key that was
    // never written fails the check.
    EXPECT_FALSE(ini.readBool("Settings", "ResWin_Checked", true));
    EXPECT_FALSE(ini.readBool("Settings", "Indent_Toolbar_Checked", true));
    EXPECT_TRUE(ini.readBool("Settings", "Find_Toolbar_Checked", false));
    EXPECT_FALSE(ini.readBool("Settings", "StatusBar1_Checked", true));
    // The active page is stored by its object name, not by its index.
    EXPECT_EQ(ini.readString("Edit_Template", "Options_ActivePage"), "FavoritesSheet");

    // A second window must restore what the first saved.
    TCalamint_MainForm main;
    main.firstShow({});
    EXPECT_TRUE(main.findChild<QDockWidget*>("ResultsWin")->isHidden());
    EXPECT_FALSE(command(main, "ResWin")->isChecked());
    EXPECT_TRUE(main.findChild<QToolBar*>("IndentToolbar")->isHidden());
    EXPECT_FALSE(main.findChild<QToolBar*>("FindToolbar")->isHidden());
    EXPECT_TRUE(main.statusBar()->isHidden());
    EXPECT_FALSE(command(main, "StatusBar1")->isChecked());
    auto* pages = main.findChild<QTabWidget*>("Options");
    EXPECT_EQ(pages->currentWidget()->objectName(), "FavoritesSheet");
    EXPECT_FALSE(pages->isTabVisible(1));
    // The preferences hide a tab and go back to the first page.
    main.settingsFile().writeBool("Edit_Template", "FavoritesSheet_TabVisible", false);
    main.settingsFile().writeInt("Edit_Template", "Options_ActivePage", 0);
    // Emitting preferencesApplied makes the panel reread its tab and page settings.
    emit main.host().preferencesApplied();
    EXPECT_FALSE(pages->isTabVisible(2));
    EXPECT_EQ(pages->currentIndex(), 0);
    // Checking the item brings the window back where it was docked.
    command(main, "ResWin")->trigger();
    EXPECT_FALSE(main.findChild<QDockWidget*>("ResultsWin")->isHidden());
    EXPECT_EQ(main.dockWidgetArea(main.findChild<QDockWidget*>("ResultsWin")), Qt::BottomDockWidgetArea);
    EXPECT_TRUE(main.close());
}

TEST_F(LayoutTest, OpenedFilesFollowOpenSwitchRenameSaveAsAndClose) {
    const QString a = writeFile("a.txt", "alpha\n");
    const QString b = writeFile("b.txt", "beta\n");
    TCalamint_MainForm main;
    main.firstShow({});
    auto* list = main.findChild<QListWidget*>("OpenedFiles");
    ASSERT_TRUE(list);
    auto entries = [list] {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    };
    cm::TEditForm* formA = main.OpenFile(a);
    cm::TEditForm* formB = main.OpenFile(b);
    ASSERT_TRUE(formA && formB);
    EXPECT_EQ(entries(), (QStringList{a, b}));
    EXPECT_EQ(list->currentRow(), 1); // the active one
    main.OpenFile(a);                 // already open: activated, not listed twice
    EXPECT_EQ(entries(), (QStringList{a, b}));
    EXPECT_EQ(list->currentRow(), 0);

    // A click on an entry brings its document to the front, out of the minimised state.
    formB->subWindow()->showMinimized();
    emit list->itemClicked(list->item(1));
    EXPECT_EQ(main.activeDocument(), formB);
    EXPECT_FALSE(formB->subWindow()->isMinimized());

    // Rename through the shell's dialog.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QInputDialog*>(w); dialog && dialog->isVisible()) {
                dialog->setTextValue("renamed.txt");
                dialog->accept();
            }
    });
    answer.start(10);
    main.activateWindow();
    main.documentController().rename(*formB);
    answer.stop();
    const QString renamed = m_files.filePath("renamed.txt");
    ASSERT_TRUE(QFile::exists(renamed));
    // The renamed file replaces b's entry in the same row.
    EXPECT_EQ(entries(), (QStringList{a, renamed}));

    const QString copy = m_files.filePath("copy.txt");
    ASSERT_TRUE(main.documentController().saveTo(*formA, copy, false));
    // Saving a under a new name replaces its entry with the copy's path.
    EXPECT_EQ(entries(), (QStringList{copy, renamed}));

    // The pop-up acts on the selected entry; without one its items are off.
    list->clearSelection();
    QMenu* popup = main.findChild<QMenu*>("OpenedFilesPopup");
    ASSERT_TRUE(popup);
    // Emits the signal a right click would, then hides the pop-up.
    QMetaObject::invokeMethod(list, "customContextMenuRequested", Q_ARG(QPoint, QPoint(1, 1)));
    popup->hide();
    // With nothing selected, every item that is not a separator must be disabled.
    for (QAction* action : popup->actions())
        EXPECT_FALSE(action->isEnabled() && !action->isSeparator()) << action->text().toStdString();
    list->setCurrentRow(0);
    QMetaObject::invokeMethod(list, "customContextMenuRequested", Q_ARG(QPoint, QPoint(1, 1)));
    QAction* close = popup->findChild<QAction*>("OFClose");
    ASSERT_TRUE(close && close->isEnabled());
    popup->hide();
    // Row 0 is the copy, so closing it leaves only the renamed file listed.
    close->trigger();
    QApplication::processEvents();
    EXPECT_EQ(entries(), QStringList{renamed});
    EXPECT_EQ(main.documents().size(), 1);
    EXPECT_TRUE(main.close());
    // Closing the main window also empties the list.
    EXPECT_EQ(list->count(), 0);
}
