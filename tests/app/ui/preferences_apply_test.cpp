// OK in the preferences reaches the running main window: no restart needed.
#include "app/core/shell_settings.h"
#include "app/ui/document_controller.h"
#include "app/ui/edit_form.h"
#include "app/ui/main_form.h"
#include "app/ui/side_panel.h"
#include "platform/editor/editor.h"
#include "platform/editor/editor_commands.h"
#include "platform/shell/command_registry.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/data_folder.h"
#include "preferences/ui/highlighter_page.h"
#include "preferences/ui/pref_controls.h"
#include "preferences/ui/preferences_dialog.h"
#include "support/file_fixtures.h"
#include "support/main_window_fixture.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class PreferencesApplyTest : public cm::test::MainWindowTest {
protected:
    // ReOpenLast=0 stops an earlier session from adding documents to these tests.
    void SetUp() override { useSettings("[General]\r\nReOpenLast=0\r\n"); }
};

// Runs the command; edit() changes the dialog before OK.
void runPreferences(cm::TCalamint_MainForm& main, const std::function<void(cm::TPrefForm&)>& edit) {
    // Queued before the command triggers, so it runs while the dialog is shown; only the visible
    // TPrefForm is edited and accepted.
    QTimer::singleShot(0, [edit] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<cm::TPrefForm*>(w); form && form->isVisible()) {
                edit(*form);
                form->accept();
            }
    });
    main.commands().action(cm::CommandId("Preferences1"))->trigger();
}

} // namespace

TEST_F(PreferencesApplyTest, OkReachesTheMainWindowAndEveryDocument) {
    const QString a = writeFile("a.pas", "begin end.\n");
    const QString b = writeFile("b.pas", "begin end.\n");
    cm::TCalamint_MainForm main;
    main.firstShow({});
    cm::TEditForm* first = main.OpenFile(a);
    cm::TEditForm* second = main.OpenFile(b);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(main.activeDocument(), second);
    // Checked again after OK: the dialog must leave this in-memory value at 255.
    main.shellSettings().specialColorFG = 255; // kept in memory until exit
    QString chosen;
    runPreferences(main, [&](cm::TPrefForm& form) {
        form.findChild<cm::DigitSpinBox*>("TabWidth")->setValue(3);
        form.findChild<QCheckBox*>("CreateBackup")->setChecked(true);
        form.findChild<QComboBox*>("BackExt")->setCurrentText("OLD");
        form.findChild<QCheckBox*>("RememberCaretPosition")->setChecked(false);
        form.findChild<cm::DigitSpinBox*>("MRU")->setValue(3);
        form.findChild<QCheckBox*>("FavTabVisible")->setChecked(false);
        QComboBox* select = form.highlighterPage()->cbxHighlighterSelect;
        // Starting at index 1 skips the first entry; the first later item that is not ObjectPascal
        // is chosen, and the loop stops as soon as one is found.
        for (int i = 1; i < select->count() && chosen.isEmpty(); ++i)
            if (select->itemText(i) != "ObjectPascal")
                chosen = select->itemText(i);
        select->setCurrentText(chosen);
        // setCurrentText does not emit activated, which Qt sends only for user choices, so the
        // signal is emitted by hand.
        emit select->activated(select->currentIndex());
    });
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(first->editor()->options().tabWidth, 3);
    EXPECT_EQ(second->editor()->options().tabWidth, 3);
    EXPECT_TRUE(main.shellSettings().createBackup);
    // The extension entered as OLD is stored with a leading dot.
    EXPECT_EQ(main.shellSettings().backupExtension, ".OLD");
    EXPECT_FALSE(main.shellSettings().rememberCaretPosition);
    // The MRU value of 3 becomes the recent-files limit.
    EXPECT_EQ(main.documentController().recentFiles().limit(), 3);
    EXPECT_EQ(main.shellSettings().specialColorFG, 255);
    cm::SidePanel* panel = main.findChild<cm::SidePanel*>();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isTabShown("FavoritesSheet"));
    EXPECT_TRUE(panel->isTabShown("ProjectSheet"));
    // The active document takes the chosen highlighter; the other keeps its own.
    EXPECT_EQ(second->highlighterLanguage(), chosen);
    EXPECT_EQ(first->highlighterLanguage(), "ObjectPascal");
    EXPECT_EQ(main.documentController().highlighting().templateLanguage(), chosen);
    // A new document takes the template's highlighter at once.
    cm::TEditForm* fresh = main.documentController().newDocument();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->highlighterLanguage(), chosen);
    EXPECT_EQ(fresh->editor()->options().tabWidth, 3);
    // Ctrl+J as a single combined key code, the form that commandForKey takes.
    const int ctrlJ = QKeyCombination(Qt::CTRL, Qt::Key_J).toCombined();
    EXPECT_EQ(fresh->editor()->options().keystrokes.commandForKey(ctrlJ), cm::ec::AutoCompletion);
    // A key the user gave Ctrl+J keeps it: the auto-completion key is not added twice.
    cm::Editor* templ = main.host().templateEditor();
    cm::EditorOptions options = templ->options();
    options.keystrokes.add(cm::ec::SelWord, ctrlJ);
    templ->applyOptions(options);
    runPreferences(main, [](cm::TPrefForm&) {});
    // The existing document keeps SelWord on Ctrl+J instead of having AutoCompletion added on top.
    EXPECT_EQ(first->editor()->options().keystrokes.commandForKey(ctrlJ), cm::ec::SelWord);
    for (cm::TEditForm* form : main.documents())
        form->editor()->setDocModified(false);
    EXPECT_TRUE(main.close());
}
