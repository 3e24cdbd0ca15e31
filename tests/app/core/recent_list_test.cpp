#include "app/core/recent_list.h"

#include <gtest/gtest.h>

TEST(RecentList, NewestFirstUniqueAndLimited) {
    cm::RecentList list(3);
    list.add("/a");
    list.add("/b");
    list.add("/c");
    list.add("/a"); // moves to the front
    EXPECT_EQ(list.items(), QStringList({"/a", "/c", "/b"}));
    list.add("/d"); // the oldest falls off
    EXPECT_EQ(list.items(), QStringList({"/d", "/a", "/c"}));
    list.add("/x/../c"); // equal path takes the new spelling
    EXPECT_EQ(list.items(), QStringList({"/x/../c", "/d", "/a"}));
    list.add("/A"); // paths are case-sensitive here
    EXPECT_EQ(list.items(), QStringList({"/A", "/x/../c", "/d"}));
    list.remove("/d");
    list.remove("/nope");
    EXPECT_EQ(list.items(), QStringList({"/A", "/x/../c"}));
    list.setLimit(1);
    EXPECT_EQ(list.items(), QStringList({"/A"}));
}

TEST(RecentList, LoadingKeepsOrderAndRules) {
    cm::RecentList list(2);
    list.setItems({"/1", "/2", "/1", "/3"});
    EXPECT_EQ(list.items(), QStringList({"/1", "/2"}));
}
