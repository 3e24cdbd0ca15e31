/*
 * Checks expandPlaceholders, which replaces $NAME$ markers in any letter case with the given page,
 * count, date, time and title values. It does this in one pass, so marker text inside a value such
 * as the title stays as it is. Unknown or unclosed markers and lone dollar signs also stay as
 * written.
 */
#include "printing/core/placeholders.h"

#include <gtest/gtest.h>

using namespace cm;

TEST(Placeholders, ExpandInOnePassIgnoringCase) {
    PlaceholderValues v;
    v.pageNumber = 3;
    v.pageCount = 12;
    v.time = QStringLiteral("10:15");
    v.date = QStringLiteral("2026-12-13");
    v.title = QStringLiteral("/home/u/$DATE$ notes $PAGENUM$.txt");
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Page $PAGENUM$ of $PAGECOUNT$", "Page 3 of 12"},
        {"$pagenum$/$PageCount$", "3/12"},
        {"$TITLE$", "/home/u/$DATE$ notes $PAGENUM$.txt"}, // the title's text stays as it is
        {"$DATETIME$|$TIMEDATE$|$DATE$|$TIME$", "2026-12-13 10:15|10:15 2026-12-13|2026-12-13|10:15"},
        {"$$PAGENUM$$", "$3$"},
        {"$UNKNOWN$ $PAGENUM", "$UNKNOWN$ $PAGENUM"},
        {"", ""},
        {"cost $5", "cost $5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expandPlaceholders(QString::fromUtf8(c.in), v), QString::fromUtf8(c.out)) << c.in;
}
