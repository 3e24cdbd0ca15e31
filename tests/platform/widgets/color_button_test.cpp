/*
 * Tests the twenty fixed swatches of ColorButton, and that colorChanged fires only for a user's
 * pick from the swatch popup, not for setColor or for picking the current colour again.
 */
#include "platform/widgets/color_button.h"

#include <gtest/gtest.h>
#include <QMenu>
#include <QToolButton>

using cm::ColorButton;

TEST(ColorButton, SwatchesAreTheTwentySettingsColours) {
    const auto& s = ColorButton::swatches();
    // The settings store 0x00BBGGRR: 0x0000FF is red, 0xFF0000 blue.
    EXPECT_EQ(s[0], QColor(255, 255, 255));
    EXPECT_EQ(s[1], QColor(255, 0, 0));
    EXPECT_EQ(s[3], QColor(0, 0, 255));
    EXPECT_EQ(s[9], QColor(0x9F, 0xBF, 0xEF));
    EXPECT_EQ(s[19], QColor(0x9F, 0x9F, 0x9F));
}

TEST(ColorButton, OnlyAUsersChoiceSignals) {
    ColorButton button;
    QList<QColor> chosen;
    QObject::connect(&button, &ColorButton::colorChanged, [&](const QColor& c) { chosen << c; });
    button.setColor(Qt::green);
    EXPECT_EQ(button.color(), QColor(Qt::green));
    EXPECT_TRUE(chosen.isEmpty());

    // Swatch buttons are found by object name in the button's menu; swatch1 is the red held at
    // swatches()[1].
    auto* swatch = button.menu()->findChild<QToolButton*>("swatch1");
    ASSERT_NE(swatch, nullptr);
    swatch->click();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0], QColor(255, 0, 0));
    EXPECT_EQ(button.color(), QColor(255, 0, 0));

    swatch->click(); // the same colour again is no change
    EXPECT_EQ(chosen.size(), 1);
}
