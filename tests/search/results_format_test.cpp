/*
 * Table-driven check of results::parseLink: each case gives a results line and the file, line flag
 * and number it should yield. The cases include paths that hold parentheses, a parenthesised word
 * that is not a number, and a header or empty line that must not parse.
 */
#include "search/core/results_format.h"

#include <gtest/gtest.h>

namespace cm {
namespace {

TEST(ResultsLink, FileAndLineOfALine) {
    struct Case {
        const char* line;
        bool parsed;
        const char* file;
        bool hasLine;
        int number;
    } cases[] = {
        {"/p/a.txt (0): hit", true, "/p/a.txt", true, 0}, {"C:\\p\\a.pas (12): error", true, "C:\\p\\a.pas", true, 12},
        {"a.pas(12): x", true, "a.pa", true, 12},         {"/p/f(1).txt (3): x (y): z", true, "/p/f(1).txt", true, 3},
        {"/p/a (x): y", true, "/p/a", false, 0},          {"(5): x", true, "", true, 5},
        {"Found \"a\" in \"b\":", false, "", false, 0},   {"", false, "", false, 0},
    };
    for (const Case& c : cases) {
        results::Link link;
        EXPECT_EQ(results::parseLink(QString::fromUtf8(c.line), &link), c.parsed) << c.line;
        EXPECT_EQ(link.file, QString::fromUtf8(c.file)) << c.line;
        EXPECT_EQ(link.hasLine, c.hasLine) << c.line;
        // The number is compared only when the case has one, so a line without a number leaves
        // link.line unchecked.
        if (c.hasLine) {
            EXPECT_EQ(link.line, c.number) << c.line;
        }
    }
}

} // namespace
} // namespace cm
