/*
 * Checks the link between EditorColors and EditorOptions. applyEditorColors writes six colour
 * fields into the options, editorColorsOf reads them back together with the current-line pair
 * passed in, and defaultEditorColors builds the set from desktop colours plus fixed values.
 */
#include "appearance/core/editor_colors.h"

#include <gtest/gtest.h>

using namespace cm;

TEST(EditorColorsTest, TheSixEditorColoursGoIntoTheOptionsAndComeBack) {
    // Eight values: the six editor colours and the current-line pair, which comes last.
    EditorColors chosen{0x111111, 0x222222, 0x333333, 0x444444, 0x555555, 0x666666, 0x777777, 0x888888};
    EditorOptions options;
    const EditorOptions before = options;
    applyEditorColors(chosen, options);
    // The current line's pair belongs to the main window, not the options.
    EXPECT_EQ(editorColorsOf(options, 0x777777, 0x888888), chosen);
    // Putting the six fields back and then comparing whole options proves applyEditorColors
    // changed nothing else.
    options.color = before.color;
    options.selectedForeground = before.selectedForeground;
    options.selectedBackground = before.selectedBackground;
    options.rightEdgeColor = before.rightEdgeColor;
    options.scrollHintColor = before.scrollHintColor;
    options.gutter.color = before.gutter.color;
    EXPECT_EQ(options, before); // nothing else was touched
}

TEST(EditorColorsTest, DefaultsTakeTheDesktopColoursAndTheFixedOnes) {
    SystemColors system;
    system.window = 0x202020;
    system.highlight = 0xD47F2A;
    system.highlightedText = 0xFFFFFF;
    system.tooltipBackground = 0x454545;
    system.buttonFace = 0x3C3C3C;
    // Mapping: window goes to the text background, highlightedText and highlight to the selection,
    // tooltipBackground to the scroll hint and buttonFace to the gutter.
    const EditorColors c = defaultEditorColors(system);
    EXPECT_EQ(c.color, 0x202020u);
    EXPECT_EQ(c.selectionForeground, 0xFFFFFFu);
    EXPECT_EQ(c.selectionBackground, 0xD47F2Au);
    EXPECT_EQ(c.rightEdge, 0xC0C0C0u); // silver
    EXPECT_EQ(c.scrollHint, 0x454545u);
    EXPECT_EQ(c.gutter, 0x3C3C3Cu);
    EXPECT_EQ(c.currentLineForeground, 0u);     // SpecialColorFG
    EXPECT_EQ(c.currentLineBackground, 65535u); // SpecialColorBG, yellow
}
