/*
 * Checks the table that maps numeric editor command codes to their ec-prefixed names and names
 * back to codes. It also checks the range reserved for codes outside that table, and which
 * commands isPositionCommand accepts. Names must match exactly, as the lowercase lookup shows.
 */
#include "platform/editor/editor_commands.h"

#include <gtest/gtest.h>

namespace cm {

TEST(EditorCommandTable, CodesAndIdentifiersOfTheMacroFormat) {
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {0, "ecNone"},           {1, "ecLeft"},          {7, "ecLineStart"},        {17, "ecGotoXY"},
        {101, "ecSelLeft"},      {108, "ecSelLineEnd"},  {117, "ecSelGotoXY"},      {199, "ecSelectAll"},
        {201, "ecCopy"},         {214, "ecScrollRight"}, {223, "ecToggleMode"},     {233, "ecLineSelect"},
        {250, "ecMatchBracket"}, {301, "ecGotoMarker0"}, {310, "ecGotoMarker9"},    {351, "ecSetMarker0"},
        {360, "ecSetMarker9"},   {490, "ecContextHelp"}, {501, "ecDeleteLastChar"}, {509, "ecLineBreak"},
        {511, "ecChar"},         {550, "ecImeStr"},      {604, "ecPaste"},          {613, "ecShiftTab"},
        {623, "ecTitleCase"},    {630, "ecString"},      {650, "ecAutoCompletion"}, {1001, "ecUserFirst"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(editorCommandName(c.code), QLatin1String(c.name)) << c.code;
        EXPECT_EQ(editorCommandFromName(QLatin1String(c.name)), c.code) << c.name;
    }
    // Codes with no entry, such as 18 and 100, give an empty name.
    EXPECT_TRUE(editorCommandName(18).isEmpty());
    EXPECT_TRUE(editorCommandName(100).isEmpty());
    EXPECT_EQ(editorCommandFromName(QStringLiteral("ecup")), -1); // exact match only
}

TEST(EditorCommandTable, OurOwnCommandsStayInTheirRange) {
    for (int code : editorCommandCodes()) {
        // Codes up to 650 and code 1001 belong to the table; any other code must lie between 700
        // and 999.
        const bool listed = code <= 650 || code == 1001;
        if (!listed) {
            EXPECT_GE(code, 700);
            EXPECT_LE(code, 999);
        }
    }
}

TEST(EditorCommandTable, PositionCommands) {
    EXPECT_TRUE(isPositionCommand(ec::GotoXY));
    EXPECT_TRUE(isPositionCommand(ec::SelGotoXY));
    // SetMarker takes a position, while GotoMarker does not.
    EXPECT_TRUE(isPositionCommand(ec::SetMarker0 + 3));
    EXPECT_FALSE(isPositionCommand(ec::GotoMarker0));
    EXPECT_FALSE(isPositionCommand(ec::Char));
}

} // namespace cm
