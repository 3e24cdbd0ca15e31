#include "platform/widgets/list_box_tabs.h"

#include <gtest/gtest.h>
#include <QAbstractItemDelegate>
#include <QStyleOptionViewItem>

// Text after a tab starts at the same column whatever comes before it (up
// to a tab stop), so entries line up; an icon moves the text past it.
TEST(ListBoxTabs, TabsLineUpInColumnsAndTheTextStartsPastTheIcon) {
    cm::ListBoxTabs list;
    list.addItems({"a\tname", "abcd\tname", "a\tnamename"});
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.decorationSize = list.iconSize();
    auto width = [&](int row) { return list.itemDelegate()->sizeHint(option, list.model()->index(row, 0)).width(); };
    EXPECT_EQ(width(0), width(1));
    EXPECT_GT(width(2), width(0));
    const int stop = qRound(cm::ListBoxTabs::tabStopDistance(list.fontMetrics()));
    EXPECT_GE(width(0), stop);

    const int plain = width(0);
    list.item(0)->setIcon(QIcon(QPixmap(16, 16)));
    EXPECT_EQ(width(0), plain + 16 + cm::ListBoxTabs::kTextGap);
}
