// Dialog values kept in the settings file survive a restart through the
// program's own exit path (which reads the file again before writing it).
#include "app/ui/main_form.h"
#include "platform/shell/command_registry.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/ini_file.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using cm::TCalamint_MainForm;

namespace {

// Runs a command whose modal dialog `act` handles, then closes the dialog with `button`.
void runDialog(TCalamint_MainForm& main, const char* command, const char* button,
               const std::function<void(QDialog&)>& act) {
    // Stays false unless the timer callback finds a modal dialog. trigger() returns before any
    // event loop runs when no dialog opens, so the check below then fails.
    bool seen = false;
    // A zero-delay timer fires only once an event loop spins. Here that is the dialog's own modal
    // loop, which starts inside trigger(), so the callback runs while the dialog is open.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        seen = true;
        act(*dialog);
        // Clicking the named button ends the modal loop, and only then does trigger() return.
        dialog->findChild<QAbstractButton*>(QLatin1String(button))->click();
    });
    main.commands().action(cm::CommandId(command))->trigger();
    EXPECT_TRUE(seen) << command;
}

QString comboText(QDialog& d, const char* name) {
    return d.findChild<QComboBox*>(QLatin1String(name))->currentText();
}

} // namespace

TEST(SettingsRestart, FindAndReplaceInFilesKeepTheirValues) {
    // Each run gets its own empty configuration directory through XDG_CONFIG_HOME, so no earlier
    // run's settings can make the restored values pass.
    QTemporaryDir config;
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    {
        TCalamint_MainForm main;
        main.firstShow({});
        // The dialog is closed with Cancel, so the test also requires the values to be stored when
        // the user cancels.
        runDialog(main, "SearchInFiles", "CancelBtn", [&](QDialog& d) {
            d.findChild<QComboBox*>("FindCombo")->setCurrentText("needle");
            d.findChild<QComboBox*>("DirCombo")->setCurrentText(folder.path());
            d.findChild<QComboBox*>("MaskCombo")->setCurrentText("*.cpp");
            d.findChild<QCheckBox*>("MatchCase")->setChecked(true);
        });
        runDialog(main, "ReplaceInFiles", "CancelBtn", [&](QDialog& d) {
            d.findChild<QComboBox*>("FindCombo")->setCurrentText("old");
            d.findChild<QComboBox*>("ReplaceCombo")->setCurrentText("new");
            d.findChild<QCheckBox*>("SearchSubDir")->setChecked(false);
        });
        // The close goes through the program's own exit path; false would mean the window refused
        // to close, and nothing would have been written.
        ASSERT_TRUE(main.close());
    }
    // The file is checked between the two instances, so a missing section is reported before the
    // second form reads it.
    const cm::IniFile ini(cm::settingsFilePath());
    EXPECT_TRUE(ini.hasSection("SearchInFiles"));
    EXPECT_TRUE(ini.hasSection("ReplaceInFiles"));
    {
        // A second form in the same process must take every value back from the settings file
        // alone.
        TCalamint_MainForm main;
        main.firstShow({});
        runDialog(main, "SearchInFiles", "CancelBtn", [&](QDialog& d) {
            EXPECT_EQ(comboText(d, "FindCombo"), "needle");
            EXPECT_EQ(comboText(d, "DirCombo"), folder.path());
            EXPECT_EQ(comboText(d, "MaskCombo"), "*.cpp");
            EXPECT_TRUE(d.findChild<QCheckBox*>("MatchCase")->isChecked());
        });
        runDialog(main, "ReplaceInFiles", "CancelBtn", [&](QDialog& d) {
            EXPECT_EQ(comboText(d, "FindCombo"), "old");
            EXPECT_EQ(comboText(d, "ReplaceCombo"), "new");
            EXPECT_FALSE(d.findChild<QCheckBox*>("SearchSubDir")->isChecked());
        });
        ASSERT_TRUE(main.close());
    }
}
