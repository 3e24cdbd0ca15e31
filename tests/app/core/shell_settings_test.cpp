#include "app/core/shell_settings.h"

#include <gtest/gtest.h>

TEST(ShellSettings, DefaultsAndStoredValues) {
    cm::ShellSettings s;
    s.load(cm::IniFile::fromText(""), "/res");
    EXPECT_FALSE(s.allowMultipleInstances);
    EXPECT_TRUE(s.reOpenLast);
    EXPECT_EQ(s.backupExtension, ".BAK");
    EXPECT_EQ(s.wrapLimit, 80);
    EXPECT_EQ(s.specialColorBG, 65535);
    EXPECT_EQ(s.dictionaryFile, "/res/Dictionary/English.dic");
    EXPECT_EQ(s.macroSaveFileRun, 1);
    EXPECT_FALSE(cm::QuickSettings{}.noConfirmation);

    s.load(cm::IniFile::fromText("[general]\nallowmultipleinstances=2\nBackupExtension=..old\n"
                                 "[Editor]\nWrapLimit=72\n"),
           "/res");
    EXPECT_TRUE(s.allowMultipleInstances);
    EXPECT_EQ(s.backupExtension, ".old");
    EXPECT_EQ(s.wrapLimit, 72);
}
