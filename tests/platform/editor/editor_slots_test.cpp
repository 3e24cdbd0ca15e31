/*
 * EditorSlots hands out numbered slots of three kinds (margins, indicators and markers), each kind
 * counted separately and each slot tied to an owner name. Asking again under the same name returns
 * the same number, find returns -1 for an unknown owner, and allocate returns -1 once a kind's
 * range is used up.
 */
#include "platform/editor/editor_slots.h"

#include <gtest/gtest.h>

using cm::EditorSlots;

TEST(EditorSlots, EachOwnerKeepsItsNumbersUntilTheRangeRunsOut) {
    EditorSlots taken;
    const int changes = taken.allocate(EditorSlots::Kind::Margin, "vcs.changes");
    const int blame = taken.allocate(EditorSlots::Kind::Margin, "vcs.blame");
    EXPECT_EQ(changes, EditorSlots::kFirstMargin);
    EXPECT_EQ(blame, EditorSlots::kFirstMargin + 1);
    // A repeated request under the same name returns the same slot instead of taking another one.
    EXPECT_EQ(taken.allocate(EditorSlots::Kind::Margin, "vcs.changes"), changes); // asked again
    EXPECT_EQ(taken.find(EditorSlots::Kind::Margin, "vcs.blame"), blame);
    EXPECT_EQ(taken.find(EditorSlots::Kind::Margin, "nobody"), -1);
    EXPECT_EQ(taken.marginCount(), 5);
    // Kinds are numbered apart from each other.
    EXPECT_EQ(taken.allocate(EditorSlots::Kind::Indicator, "vcs.changes"), EditorSlots::kFirstIndicator);
    EXPECT_EQ(taken.allocate(EditorSlots::Kind::Marker, "lsp.error"), EditorSlots::kFirstMarker);

    for (int n = blame + 1; n <= EditorSlots::kLastMargin; ++n)
        EXPECT_EQ(taken.allocate(EditorSlots::Kind::Margin, QString("m%1").arg(n)), n);
    // Every margin up to kLastMargin is taken, so a new owner gets -1.
    EXPECT_EQ(taken.allocate(EditorSlots::Kind::Margin, "one too many"), -1);
    // At that point the margin count is every number from 0 through kLastMargin.
    EXPECT_EQ(taken.marginCount(), EditorSlots::kLastMargin + 1);
    EXPECT_TRUE(taken.isAllocated(EditorSlots::Kind::Margin, EditorSlots::kLastMargin));
    // The last marker slot was never handed out, so it is not allocated.
    EXPECT_FALSE(taken.isAllocated(EditorSlots::Kind::Marker, EditorSlots::kLastMarker));
}
