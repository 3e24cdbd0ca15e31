#include "app/core/command_line.h"

#include <gtest/gtest.h>

TEST(CommandLine, FirstInstanceJoinsAllArguments) {
    EXPECT_EQ(cm::joinArguments({"/home/me/My", "Files/a.txt"}), "/home/me/My Files/a.txt");
    EXPECT_EQ(cm::joinArguments({}), "");
}

TEST(CommandLine, HandoverNamesWhatAFirstInstanceWouldOpen) {
    struct Case {
        QStringList args;
        QString expected;
    } cases[] = {
        {{"a.txt"}, "/work/dir/a.txt"},
        {{"My", "Files/a.txt"}, "/work/dir/My Files/a.txt"}, // no first-word-only rule
        {{"/abs/x y.c"}, "/abs/x y.c"},
        {{"it's", "$HOME;", "\"q\""}, "/work/dir/it's $HOME; \"q\""},
        {{}, ""},
        {{" "}, ""},
        {{"", ""}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cm::handoverFileName(c.args, "/work/dir"), c.expected) << c.args.join('|').toStdString();
    const QString longName(400, QLatin1Char('n'));
    EXPECT_EQ(cm::handoverFileName({longName}, "/w"), "/w/" + longName); // no 255-character cut
}
