/*
 * Checks hardWrap, which inserts the given break string so no line exceeds the limit. Breaks go
 * after a space, tab, hyphen or point, never inside quotes. Existing line breaks restart the
 * count, and a run longer than the limit is kept whole.
 */
#include "editing/core/hard_wrap.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace cm {
namespace {

QString wrap(const char* text, int limit) {
    // All the table cases insert "\n" as the break.
    return hardWrap(QString::fromUtf8(text), limit, QStringLiteral("\n"));
}

TEST(HardWrap, BreaksAfterTheLastChanceWithinTheLimit) {
    struct Case {
        const char* name;
        const char* input;
        int limit;
        const char* expected;
    } cases[] = {
        {"short lines stay", "one two\nthree", 80, "one two\nthree"},
        {"space ends the line", "aaa bbb ccc", 8, "aaa bbb \nccc"},
        {"limit counts the break char", "aaa bbb ccc", 7, "aaa \nbbb ccc"},
        {"hyphen and point", "well-known.thing", 6, "well-\nknown.\nthing"},
        {"tab", "ab\tcd\tef", 4, "ab\t\ncd\t\nef"},
        {"long run left whole", "abcdefghij kl", 4, "abcdefghij \nkl"},
        {"no break inside quotes", "say \"a b c d\" x", 8, "say \n\"a b c d\" \nx"},
        {"single quotes too", "x 'a b c' y", 5, "x \n'a b c' \ny"},
        {"quote state ends with the line", "it's\na b c d", 4, "it's\na b \nc d"},
        {"existing breaks restart the count", "aaa\r\nbbb ccc", 4, "aaa\r\nbbb \nccc"},
        {"trailing blank adds no empty line", "abcdefg ", 3, "abcdefg "},
        {"empty text", "", 10, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrap(c.input, c.limit), QString::fromUtf8(c.expected)) << c.name;
}

// Removing every inserted "\r\n" must give back the input exactly, and no resulting line may
// exceed 30 characters.
TEST(HardWrap, OnlyAddsLineBreaks) {
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("word%1%2")
                    .arg(i)
                    .arg(i % 7 == 0 ? QStringLiteral(". ") : (i % 5 ? QStringLiteral(" ") : QStringLiteral("-")));
    const QString wrapped = hardWrap(text, 30, QStringLiteral("\r\n"));
    EXPECT_EQ(QString(wrapped).remove(QStringLiteral("\r\n")), text);
    for (const QString& line : wrapped.split(QStringLiteral("\r\n")))
        EXPECT_LE(line.size(), 30) << qPrintable(line);
}

} // namespace
} // namespace cm
