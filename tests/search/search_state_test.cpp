// The search state's rules: history, the option set of a run, and where the
// replace confirmation goes.
#include "search/core/search_state.h"
#include "platform/storage/form_storage.h"
#include "search/core/replace_placement.h"

#include <gtest/gtest.h>

namespace cm {

TEST(SearchHistory, NewestSpellingGoesToTheTopOnce) {
    const QStringList items = {QStringLiteral("alpha"), QStringLiteral("foo"), QStringLiteral("beta")};
    EXPECT_EQ(pushHistory(items, QStringLiteral("Foo")),
              (QStringList{QStringLiteral("Foo"), QStringLiteral("alpha"), QStringLiteral("beta")}));
    EXPECT_EQ(pushHistory(items, QStringLiteral("gamma")).first(), QStringLiteral("gamma"));
    EXPECT_EQ(pushHistory(items, QStringLiteral("gamma")).size(), 4);
    EXPECT_EQ(pushHistory(items, QString()), items); // an empty text changes nothing
    EXPECT_EQ(pushHistory({}, QStringLiteral(" x ")), QStringList{QStringLiteral(" x ")});
}

TEST(SearchHistory, StateKeepsTheFirstTenJoinedWithCrLf) {
    QStringList items;
    for (int i = 0; i < 12; ++i)
        items << QString::number(i);
    const QString joined = joinHistory(items);
    EXPECT_EQ(joined, QStringLiteral("0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9"));
    EXPECT_EQ(splitHistory(joined), items.mid(0, 10));
    EXPECT_TRUE(splitHistory(QString()).isEmpty());
}

TEST(SearchRunOptions, FollowTheStateAndTheCaller) {
    SearchState state;
    EXPECT_EQ(searchRunOptions(state, false, false, false), SearchOptions(SearchOption::EntireScope));
    EXPECT_EQ(searchRunOptions(state, false, false, true), SearchOptions());
    EXPECT_EQ(int(searchRunOptions(state, true, false, true)), 224); // Replace + ReplaceAll + Prompt
    state.Backwards = true; // the dialog's direction plays no part: the caller passes it
    state.CaseSensitive = state.SelectedOnly = state.WholeWords = state.RegularExpression = true;
    EXPECT_EQ(searchRunOptions(state, false, false, true), SearchOptions(SearchOption::MatchCase) |
                                                               SearchOption::SelectedOnly | SearchOption::WholeWord |
                                                               SearchOption::RegularExpression);
    EXPECT_TRUE(searchRunOptions(state, false, true, true) & SearchOption::Backwards);
}

TEST(ReplacePlacement, BesideTheLineInsideTheWindow) {
    const QRect window(100, 50, 600, 300); // right edge 700, two thirds at 50 + 200
    const QSize dialog(328, 98);
    const struct {
        QPoint anchor;
        int lineHeight;
        QPoint expected;
    } cases[] = {
        {{150, 80}, 16, {150, 100}},  // below the line
        {{500, 80}, 16, {372, 100}},  // pulled in from the right edge
        {{150, 240}, 16, {150, 138}}, // line reaches the lower third: above it
        {{150, 234}, 16, {150, 254}}, // y2 = 250 is not below two thirds
    };
    for (const auto& c : cases)
        EXPECT_EQ(replaceConfirmPosition(window, c.anchor, c.lineHeight, dialog), c.expected)
            << c.anchor.x() << "," << c.anchor.y();
    // A window narrower than the dialog: centred over it (rounded toward zero).
    EXPECT_EQ(replaceConfirmPosition(QRect(100, 50, 300, 300), {120, 80}, 16, dialog).x(), 86);
    EXPECT_EQ(replaceConfirmPosition(QRect(100, 50, 327, 300), {120, 80}, 16, dialog).x(), 100);
    // Two thirds of a height of 100 round to 67.
    EXPECT_EQ(replaceConfirmPosition(QRect(0, 0, 600, 100), {0, 51}, 16, dialog).y(), 71);
    EXPECT_EQ(replaceConfirmPosition(QRect(0, 0, 600, 100), {0, 52}, 16, dialog).y(), 52 - 98 - 4);
}

} // namespace cm

namespace cm {

TEST(SearchHistory, StoredListReadsBackWhatWasWritten) {
    const QStringList items = {QStringLiteral(" lead"), QStringLiteral("say \"hi\", then"), QString(),
                               QStringLiteral("a=b;c")};
    const QString value = FormStorage::encodeStringList(items);
    EXPECT_EQ(FormStorage::decodeStringList(value), items);
    // Through the settings file, which trims values.
    IniFile ini;
    ini.writeString(QStringLiteral("Find_Replace"), QStringLiteral("cbSearchText_Items"), value);
    const IniFile back = IniFile::fromText(ini.toText());
    EXPECT_EQ(FormStorage::decodeStringList(
                  back.readString(QStringLiteral("Find_Replace"), QStringLiteral("cbSearchText_Items"))),
              items);
    EXPECT_EQ(
        FormStorage::decodeStringList(FormStorage::encodeStringList({QStringLiteral("a\nb"), QStringLiteral("c")})),
        QStringList{QStringLiteral("c")});
    EXPECT_TRUE(FormStorage::decodeStringList(QString()).isEmpty());
}

} // namespace cm
