/*
 * Tests ShellSettings against IniFile text. An empty file gives the defaults, and load finds
 * values even when the section name differs in case. reloadPreferenceKeys takes some keys from the
 * file and keeps in-memory values such as lastPreferencesTab and specialColorFG. saveExitKeys
 * leaves the [Macros] section as it was.
 */
#include "app/core/shell_settings.h"

#include <gtest/gtest.h>

TEST(ShellSettings, DefaultsAndStoredValues) {
    cm::ShellSettings s;
    s.load(cm::IniFile::fromText(""));
    EXPECT_TRUE(s.reOpenLast);
    EXPECT_EQ(s.backupExtension, ".BAK");
    EXPECT_EQ(s.specialColorBG, 65535);
    EXPECT_FALSE(cm::QuickSettings{}.noConfirmation);
    EXPECT_FALSE(cm::readAllowMultipleInstances(cm::IniFile::fromText("")));

    // The section is written "[general]" in lowercase and still loads; the doubled leading dot in
    // "..old" comes back as one.
    s.load(cm::IniFile::fromText("[general]\nallowmultipleinstances=2\nBackupExtension=..old\n"));
    EXPECT_EQ(s.backupExtension, ".old");
    // A value of 2 counts as true, while the key's absence reads as false.
    EXPECT_TRUE(cm::readAllowMultipleInstances(cm::IniFile::fromText("[general]\nallowmultipleinstances=2\n")));
}

TEST(ShellSettings, ReloadTakesThePreferenceKeysOnly) {
    cm::ShellSettings s;
    s.load(cm::IniFile::fromText(""));
    s.lastPreferencesTab = 4;
    s.specialColorFG = 255;
    s.reloadPreferenceKeys(
        cm::IniFile::fromText("[General]\nLastPreferencesTab=1\nCreateBackup=1\n"
                              "[Editor]\nSpecialColorFG=0\n"));
    // CreateBackup is one of the keys the reload does take.
    EXPECT_TRUE(s.createBackup);
    EXPECT_EQ(s.lastPreferencesTab, 4); // kept in memory until exit
    EXPECT_EQ(s.specialColorFG, 255);
}

// The shell writes only its own keys at exit: [Macros] belongs to the macro feature.
TEST(ShellSettings, ExitKeysLeaveOtherOwnersKeysAlone) {
    cm::IniFile ini = cm::IniFile::fromText("[Macros]\nMacro_LoadFile=/m/new.clm\n");
    cm::ShellSettings s;
    s.saveExitKeys(ini);
    EXPECT_EQ(ini.readString("Macros", "Macro_LoadFile"), "/m/new.clm");
}
