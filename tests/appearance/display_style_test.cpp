/*
 * Checks how AppearanceSettings is stored in the INI "Settings" section. Each style is written
 * several ways: a check-mark key per item, a skin type string and a WinMDI style number. Loading
 * falls back from one form to the next when a form is missing or damaged.
 */
#include "appearance/core/display_style.h"
#include "platform/storage/ini_file.h"

#include <gtest/gtest.h>

using namespace cm;

TEST(DisplayStyleTest, StylesSurviveASaveAndTheirSkinValuesAreWritten) {
    IniFile ini;
    AppearanceSettings settings;
    settings.displayStyle = DisplayStyle::WindowsXP;
    settings.tabStyle = TabStyle::Buttons;
    settings.multiLine = true;
    settings.save(ini);
    // Saving writes a check mark for the chosen style, false for the others, the skin type
    // "sknWindowsXP" and style number 1 for Buttons.
    EXPECT_TRUE(ini.readBool("Settings", "WindowsXP_Checked", false));
    EXPECT_FALSE(ini.readBool("Settings", "Classic_Checked", true));
    EXPECT_EQ(ini.readString("Settings", "Skin_SkinType"), "sknWindowsXP");
    EXPECT_EQ(ini.readInt("Settings", "WinMDI_Style", -1), 1);
    EXPECT_TRUE(ini.readBool("Settings", "IButtons_Checked", false));
    EXPECT_FALSE(ini.readBool("Settings", "IFlat_Checked", true));

    AppearanceSettings loaded;
    loaded.load(ini);
    EXPECT_EQ(loaded.displayStyle, DisplayStyle::WindowsXP);
    EXPECT_EQ(loaded.tabStyle, TabStyle::Buttons);
    EXPECT_TRUE(loaded.multiLine);
}

// An empty file gives Classic with Flat tabs. A stored check mark wins over the skin type. With no
// check mark, the skin type decides, and it is matched without regard to case. A style number out
// of range falls back to the radio items. An unreadable bool and a non-numeric number both give
// the defaults.
TEST(DisplayStyleTest, LoadingFallsBackThroughWhatIsStored) {
    struct Case {
        const char* ini;
        DisplayStyle display;
        TabStyle tabs;
    } cases[] = {
        {"", DisplayStyle::Classic, TabStyle::Flat}, // the defaults
        {"[Settings]\nOfficeXP_Checked=1\nWinMDI_Style=0\n", DisplayStyle::OfficeXP, TabStyle::Tabs},
        // no check mark: the skin type tells; a damaged style number: the radio items tell
        {"[Settings]\nSkin_SkinType=sknwindowsxp\nWinMDI_Style=7\nIButtons_Checked=1\n", DisplayStyle::WindowsXP,
         TabStyle::Buttons},
        // the check marks win over the skin type
        {"[Settings]\nClassic_Checked=1\nSkin_SkinType=sknOfficeXP\n", DisplayStyle::Classic, TabStyle::Flat},
        {"[Settings]\nClassic_Checked=x\nWinMDI_Style=abc\n", DisplayStyle::Classic, TabStyle::Flat},
    };
    for (const Case& c : cases) {
        AppearanceSettings s;
        // WindowsXP is never the expected value of a case that ends in Classic, so such a case
        // shows that load starts from the defaults.
        s.displayStyle = DisplayStyle::WindowsXP; // load starts over
        s.load(IniFile::fromText(c.ini));
        EXPECT_EQ(s.displayStyle, c.display) << c.ini;
        EXPECT_EQ(s.tabStyle, c.tabs) << c.ini;
    }
}
