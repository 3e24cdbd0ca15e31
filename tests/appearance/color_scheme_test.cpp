/*
 * Checks how desktop hints become a colour scheme. First the two parsers: a GTK theme name counts
 * as dark only through a dark variant suffix after ':' or '-', and the GNOME colour-scheme value
 * counts only as 'prefer-dark' or 'prefer-light'. Both accept quotes and a trailing newline. Then
 * decideColorScheme, which goes through the hints in order.
 */
#include "appearance/core/color_scheme.h"

#include <gtest/gtest.h>

using namespace cm;

TEST(ColorSchemeTest, ThemeNamesAndTheGnomeSetting) {
    EXPECT_EQ(schemeFromThemeName("Adwaita:dark"), ColorScheme::Dark);
    EXPECT_EQ(schemeFromThemeName("'Yaru-dark'\n"), ColorScheme::Dark);
    EXPECT_EQ(schemeFromThemeName("'Adwaita'"), ColorScheme::Light);
    EXPECT_EQ(schemeFromThemeName("Darkish"), ColorScheme::Light); // only the variant suffix counts
    EXPECT_EQ(schemeFromThemeName(""), ColorScheme::Unknown);
    EXPECT_EQ(schemeFromGnomeColorScheme("'prefer-dark'\n"), ColorScheme::Dark);
    EXPECT_EQ(schemeFromGnomeColorScheme("'prefer-light'"), ColorScheme::Light);
    EXPECT_EQ(schemeFromGnomeColorScheme("'default'"), ColorScheme::Unknown);
    EXPECT_EQ(schemeFromGnomeColorScheme(""), ColorScheme::Unknown);
}

// The first hint that is not Unknown decides, and no hint at all gives Light. In the fourth case
// the theme variable "Adwaita" says light, so 'prefer-dark' behind it is never reached. In the
// last case 'default' says nothing, so the quoted theme name 'Adwaita-dark' decides.
TEST(ColorSchemeTest, TheFirstHintThatSpeaksDecides) {
    struct Case {
        DesktopSchemeHints hints;
        ColorScheme expected;
    } cases[] = {
        {{}, ColorScheme::Light},
        {{ColorScheme::Dark, "Adwaita", "'prefer-light'", ""}, ColorScheme::Dark},
        {{ColorScheme::Unknown, "Adwaita:dark", "'prefer-light'", ""}, ColorScheme::Dark},
        {{ColorScheme::Unknown, "Adwaita", "'prefer-dark'", ""}, ColorScheme::Light},
        {{ColorScheme::Unknown, "", "'prefer-dark'", "'Adwaita'"}, ColorScheme::Dark},
        {{ColorScheme::Unknown, "", "'default'", "'Adwaita-dark'"}, ColorScheme::Dark},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decideColorScheme(c.hints), c.expected)
            << c.hints.gtkThemeEnv.toStdString() << " " << c.hints.gnomeColorScheme.toStdString();
}
