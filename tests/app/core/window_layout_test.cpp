/*
 * Tests tileWindows and arrangeIcons. For counts 1, 2, 3 and 7 in both directions, the tiles must
 * lie inside the area, not overlap, and add up to exactly its pixel area. The odd width of 301
 * makes that strict when a split is uneven. arrangeIcons fills rows left to right along the bottom
 * and starts a new row above when the width is used up. A zero count, an empty area or a zero icon
 * width gives no places.
 */
#include "app/core/window_layout.h"

#include <gtest/gtest.h>

using cm::TileDirection;

TEST(WindowLayout, TilesCoverTheAreaWithoutOverlap) {
    const QRect area(10, 20, 301, 200);
    for (TileDirection direction : {TileDirection::Horizontal, TileDirection::Vertical}) {
        for (int count : {1, 2, 3, 7}) {
            const QList<QRect> frames = cm::tileWindows(area, count, direction);
            ASSERT_EQ(frames.size(), count);
            int covered = 0;
            for (int i = 0; i < count; ++i) {
                EXPECT_TRUE(area.contains(frames[i])) << count;
                covered += frames[i].width() * frames[i].height();
                for (int j = i + 1; j < count; ++j)
                    EXPECT_FALSE(frames[i].intersects(frames[j])) << count;
            }
            // No overlap and a total equal to the area's size together mean every pixel is covered
            // exactly once.
            EXPECT_EQ(covered, area.width() * area.height()) << count;
        }
    }
    // Horizontal: full-width rows, top to bottom; vertical: full-height columns.
    EXPECT_EQ(cm::tileWindows(area, 2, TileDirection::Horizontal)[1], QRect(10, 120, 301, 100));
    // 301 splits into 150 and 151 with the wider column last, starting at 10 + 150 = 160.
    EXPECT_EQ(cm::tileWindows(area, 2, TileDirection::Vertical)[1], QRect(160, 20, 151, 200));
    EXPECT_TRUE(cm::tileWindows(area, 0, TileDirection::Vertical).isEmpty());
    EXPECT_TRUE(cm::tileWindows(QRect(), 3, TileDirection::Vertical).isEmpty());
}

TEST(WindowLayout, IconsLineUpAlongTheBottomAndWrapUpwards) {
    const QRect area(0, 0, 250, 400);
    const QList<QPoint> places = cm::arrangeIcons(area, QSize(100, 30), 5);
    // A width of 250 fits two 100-wide icons per row; rows stand at 400 - 30 = 370, then 340, then
    // 310.
    const QList<QPoint> expected = {{0, 370}, {100, 370}, {0, 340}, {100, 340}, {0, 310}};
    EXPECT_EQ(places, expected);
    // Narrower than one icon: one a row, none lost.
    EXPECT_EQ(cm::arrangeIcons(QRect(0, 0, 50, 100), QSize(100, 30), 2), (QList<QPoint>{{0, 70}, {0, 40}}));
    EXPECT_TRUE(cm::arrangeIcons(area, QSize(0, 30), 3).isEmpty());
}
