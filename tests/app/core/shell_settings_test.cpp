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

TEST(ShellSettings, ReloadTakesThePreferenceKeysOnly) {
    cm::ShellSettings s;
    s.load(cm::IniFile::fromText(""), "/res");
    s.lastPreferencesTab = 4;
    s.specialColorFG = 255;
    s.macroSaveFile = "/m/last.mac";
    s.reloadPreferenceKeys(cm::IniFile::fromText("[General]\nLastPreferencesTab=1\nCreateBackup=1\n"
                                                 "[Editor]\nWrapLimit=60\nSpecialColorFG=0\n"),
                           "/res");
    EXPECT_TRUE(s.createBackup);
    EXPECT_EQ(s.wrapLimit, 60);
    EXPECT_EQ(s.lastPreferencesTab, 4); // kept in memory until exit
    EXPECT_EQ(s.specialColorFG, 255);
    EXPECT_EQ(s.macroSaveFile, "/m/last.mac");
}
