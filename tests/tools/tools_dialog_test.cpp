#include "tools/ui/tools_dialog.h"
#include "tools/ui/launch_dialog.h"

#include "platform/storage/ini_file.h"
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
        EXPECT_FALSE(form.findChild<QPushButton*>("OKBtn")->isEnabled());
        form.findChild<QCheckBox*>("RecordSettings")->setChecked(true);
        form.findChild<QComboBox*>("Command")->setCurrentText("ls -l");
        form.findChild<QComboBox*>("WorkingDir")->setCurrentText("/tmp");
        form.findChild<QCheckBox*>("ShowEnd")->setChecked(true);
        form.accept();
    }
    EXPECT_EQ(test::readBytes(path), QByteArray("ls -l\r\n/tmp\r\n0001\r\n"));
    EXPECT_TRUE(ini.readBool("LaunchDOSApp", "RecordSettings_Checked", false));
    LaunchDialog again(LaunchDialog::Kind::Console, ini, path);
    EXPECT_EQ(again.command(), "ls -l");
    EXPECT_EQ(again.workingDir(), "/tmp");
    EXPECT_TRUE(again.showEnd());
    EXPECT_FALSE(again.beepWhenDone());
}

TEST(ToolsDialog, AddChangeDeleteAndTheFileGoesWithTheLastTool) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Tools.dat";
    {
        ToolsDialog form(ToolsDialog::Kind::Configure, path);
        auto* add = form.findChild<QPushButton*>("AddBtn");
        EXPECT_FALSE(add->isEnabled());
        form.findChild<QComboBox*>("Tools")->setCurrentText("List");
        form.findChild<QComboBox*>("Command")->setCurrentText("ls");
        form.findChild<QComboBox*>("Parameters")->setCurrentText("-l $FILE");
        EXPECT_EQ(add->text(), "&Add");
        form.addOrChange();
        EXPECT_EQ(add->text(), "&Change");
        form.findChild<QCheckBox*>("SaveIfChanged")->setChecked(true);
        form.addOrChange();
        form.accept();
    }
    EXPECT_EQ(test::readBytes(path), QByteArray("List\r\nls\r\n\r\n-l $FILE\r\n01\r\n"));
    {
        ToolsDialog launch(ToolsDialog::Kind::Launch, path);
        EXPECT_EQ(launch.command(), "ls");
        EXPECT_TRUE(launch.saveIfChanged());
    }
    ToolsDialog form(ToolsDialog::Kind::Configure, path);
    form.deleteTool();
    EXPECT_TRUE(form.command().isEmpty());
    form.reject();
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace cm
