/*
 * Drives LaunchDialog and ToolsDialog through their child widgets, found by object name, and
 * checks what reaches the record file and the IniFile. Each scope block ends a dialog before its
 * file is read back. A second dialog on the same path shows what the first one stored. The Help
 * check also looks for each topic's page in the resources folder beside the test data.
 */
#include "tools/ui/tools_dialog.h"
#include "tools/ui/launch_dialog.h"

#include "platform/desktop/help_pages.h"
#include "platform/storage/ini_file.h"
#include "platform/widgets/help_button.h"
#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace cm {
namespace {

TEST(LaunchDialog, RecordsAndAppliesSettingsPerCommand) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/DOSApps.dat";
    IniFile ini;
    {
        LaunchDialog form(LaunchDialog::Kind::Console, ini, path);
        // A fresh dialog with no stored record starts with OK disabled.
        EXPECT_FALSE(form.findChild<QPushButton*>("OKBtn")->isEnabled());
        form.findChild<QCheckBox*>("RecordSettings")->setChecked(true);
        form.findChild<QComboBox*>("Command")->setCurrentText("ls -l");
        form.findChild<QComboBox*>("WorkingDir")->setCurrentText("/tmp");
        form.findChild<QCheckBox*>("ShowEnd")->setChecked(true);
        // Accepting with RecordSettings checked writes the command's record, and stores the
        // checkbox state in the IniFile section LaunchDOSApp.
        form.accept();
    }
    // The record is the command, the folder and a four-flag string; only ShowEnd was checked, so
    // only the last flag is 1.
    EXPECT_EQ(test::readBytes(path), QByteArray("ls -l\r\n/tmp\r\n0001\r\n"));
    EXPECT_TRUE(ini.readBool("LaunchDOSApp", "RecordSettings_Checked", false));
    // A new dialog on the same file and IniFile starts from the recorded command, folder and
    // flags.
    LaunchDialog again(LaunchDialog::Kind::Console, ini, path);
    EXPECT_EQ(again.command(), "ls -l");
    EXPECT_EQ(again.workingDir(), "/tmp");
    EXPECT_TRUE(again.showEnd());
    EXPECT_FALSE(again.beepWhenDone());
}

// Each dialog's Help shows its own shipped page; the command and folder
// boxes of the dialogs that edit them have their "..." buttons.
TEST(ToolDialogs, HelpTopicsAndBrowseButtons) {
    QTemporaryDir dir;
    IniFile ini;
    LaunchDialog console(LaunchDialog::Kind::Console, ini, dir.filePath("DOSApps.dat"));
    LaunchDialog application(LaunchDialog::Kind::Application, ini, dir.filePath("Apps.dat"));
    ToolsDialog configure(ToolsDialog::Kind::Configure, dir.filePath("Tools.dat"));
    ToolsDialog launch(ToolsDialog::Kind::Launch, dir.filePath("Tools.dat"));
    const struct {
        QDialog* dialog;
        const char* topic;
        bool browses;
    } cases[] = {{&console, "DOSCommandtowindowdialog", true},
                 {&application, "launchapplicationdialog", true},
                 {&configure, "ConfigureWindowsToolsdialog", true},
                 {&launch, "Launchwindowstooldialog", false}};
    const QString helpFolder = QStringLiteral(CM_TEST_DATA_DIR "/../resources/help");
    for (const auto& c : cases) {
        auto* help = c.dialog->findChild<QPushButton*>("HelpBtn");
        ASSERT_TRUE(help) << c.topic;
        EXPECT_EQ(help->text(), "&Help");
        EXPECT_EQ(help->property(kHelpTopicProperty).toString(), QLatin1String(c.topic));
        EXPECT_TRUE(hasHelpPage(helpFolder, QLatin1String(c.topic))) << c.topic;
        // Every dialog is checked for both browse buttons; the Launch kind of ToolsDialog must
        // have neither.
        for (const char* name : {"CommandBtn", "WorkingDirBtn"}) {
            auto* browse = c.dialog->findChild<QPushButton*>(name);
            EXPECT_EQ(browse != nullptr, c.browses) << c.topic << " " << name;
            if (browse)
                EXPECT_EQ(browse->text(), "...");
        }
    }
}

TEST(ToolsDialog, AddChangeDeleteAndTheFileGoesWithTheLastTool) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Tools.dat";
    {
        ToolsDialog form(ToolsDialog::Kind::Configure, path);
        auto* add = form.findChild<QPushButton*>("AddBtn");
        // Add starts disabled in an empty configuration.
        EXPECT_FALSE(add->isEnabled());
        form.findChild<QComboBox*>("Tools")->setCurrentText("List");
        form.findChild<QComboBox*>("Command")->setCurrentText("ls");
        form.findChild<QComboBox*>("Parameters")->setCurrentText("-l $FILE");
        EXPECT_EQ(add->text(), "&Add");
        // The first call adds List as a new tool, after which the button reads &Change; the second
        // call, made after SaveIfChanged is checked, updates that same tool instead of adding
        // another.
        form.addOrChange();
        EXPECT_EQ(add->text(), "&Change");
        form.findChild<QCheckBox*>("SaveIfChanged")->setChecked(true);
        form.addOrChange();
        form.accept();
    }
    // One tool gives five lines: the folder line is empty, and the flag string 01 carries
    // SaveIfChanged in its second place.
    EXPECT_EQ(test::readBytes(path), QByteArray("List\r\nls\r\n\r\n-l $FILE\r\n01\r\n"));
    {
        ToolsDialog launch(ToolsDialog::Kind::Launch, path);
        EXPECT_EQ(launch.command(), "ls");
        EXPECT_TRUE(launch.saveIfChanged());
    }
    ToolsDialog form(ToolsDialog::Kind::Configure, path);
    // Deleting the only tool clears the fields and removes Tools.dat, which stays gone even though
    // the dialog is then rejected.
    form.deleteTool();
    EXPECT_TRUE(form.command().isEmpty());
    form.reject();
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace cm
