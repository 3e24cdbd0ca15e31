/*
 * Tests the readable macro text format. macroToText writes a header line, a begin line, one
 * indented line per event and an end line, joined by CRLF. macroEventText renders a single event.
 * macroFromText parses text back: it skips lines it does not understand, but refuses counts out of
 * range and then leaves the target list untouched.
 */
#include "macros/core/macro_text.h"
#include "platform/editor/editor_commands.h"

#include <gtest/gtest.h>

using namespace cm;

TEST(MacroText, WritesTheDesignedLinesAndReadsThemBack) {
    const MacroEvents events{MacroEvent::character(QStringLiteral("a")), MacroEvent::character(QStringLiteral("b")),
                             MacroEvent::basic(ec::LineBreak)};
    const QString text = macroToText(QStringLiteral("unnamed"), events);
    EXPECT_EQ(text, QStringLiteral("macro unnamed\r\nbegin\r\n  ecChar a\r\n  ecChar b\r\n  ecLineBreak\r\nend"));
    MacroEvents back;
    ASSERT_TRUE(macroFromText(text, &back));
    EXPECT_EQ(back, events);
}

TEST(MacroText, EventTextsOfEveryClass) {
    const struct {
        MacroEvent event;
        const char* text;
    } cases[] = {
        {MacroEvent::basic(ec::Left, 3), "ecLeft 3"},
        {MacroEvent::character(QStringLiteral(" "), 2), "ecChar   2"},
        {MacroEvent::position(ec::SetMarker0 + 3, 4, 12), "ecSetMarker3 (4, 12)"},
        // The count stands twice.
        {MacroEvent::position(ec::GotoXY, -1, 7, 2), "ecGotoXY 2 (-1, 7) 2"},
        {MacroEvent::string(QStringLiteral("it's 'x'"), 5), "ecString 'it''s ''x''' 5"},
        {MacroEvent::string(QString()), "ecString ''"},
        // No identifier: the number.
        {MacroEvent::basic(1500, 2), "1500 2"},
        {MacroEvent::string(QStringLiteral("\u65e5\U0001F600")), "ecString '\u65e5\U0001F600'"},
    };
    // Each row gives the exact text for one event. The whole table is then written as one macro
    // and read back, so every form must also parse.
    MacroEvents all;
    QString text = QStringLiteral("macro x\r\nbegin");
    for (const auto& c : cases) {
        EXPECT_EQ(macroEventText(c.event), QString::fromUtf8(c.text));
        all << c.event;
        text += QStringLiteral("\r\n  ") + QString::fromUtf8(c.text);
    }
    text += QStringLiteral("\r\nend");
    EXPECT_EQ(macroToText(QStringLiteral("x"), all), text);
    MacroEvents back;
    ASSERT_TRUE(macroFromText(text, &back));
    EXPECT_EQ(back, all);
}

TEST(MacroText, ReadingRules) {
    const struct {
        const char* line;
        MacroEvent event;
    } cases[] = {
        {"   ecLeft   ", MacroEvent::basic(ec::Left)},
        {"ecLeft x", MacroEvent::basic(ec::Left)},
        {"ecChar", MacroEvent::character(QStringLiteral(" "))},
        {"ecChar q junk", MacroEvent::character(QStringLiteral("q"))},
        {"ecChar \u65e5 4", MacroEvent::string(QStringLiteral("\u65e5"), 4)},
        {"ecGotoXY (x, ) 3", MacroEvent::position(ec::GotoXY, 1, 1, 3)},
        {"ecGotoXY 5, 6", MacroEvent::position(ec::GotoXY, 0, 0)},
        {"ecSelGotoXY ) (2, 3)", MacroEvent::position(ec::SelGotoXY, 2, 3)},
        {"ecString no quotes", MacroEvent::string(QString())},
        {"ecString 'a'b' 2", MacroEvent::string(QStringLiteral("a'b"), 2)},
        {"702", MacroEvent::basic(ec::MatchBracketSelect)},
    };
    // Each line is parsed on its own, with no header or begin and end lines, and must yield
    // exactly one event. Arguments that do not parse fall back to defaults instead of failing. For
    // example, a missing character becomes a space, a broken position becomes (1, 1) or (0, 0),
    // and unquoted text becomes an empty string. A non-ANSI character after ecChar becomes a
    // string event.
    for (const auto& c : cases) {
        MacroEvents back;
        ASSERT_TRUE(macroFromText(QString::fromUtf8(c.line), &back)) << c.line;
        ASSERT_EQ(back.size(), 1) << c.line;
        EXPECT_EQ(back[0], c.event) << c.line;
    }
}

TEST(MacroText, UnknownLinesAreIgnoredAndBadCountsRefused) {
    MacroEvents events{MacroEvent::basic(ec::Up)};
    ASSERT_TRUE(
        macroFromText(QStringLiteral("macro m\r\nbegin\r\n  ecBogus 3\r\n\r\n  +5\r\n  70000\r\nend"), &events));
    EXPECT_TRUE(events.isEmpty());

    events = {MacroEvent::basic(ec::Up)};
    for (const char* bad : {"ecLeft 0", "ecLeft 256", "ecChar a -1", "ecGotoXY (1, 2) 999", "ecString 'a' 300"}) {
        QString error;
        EXPECT_FALSE(macroFromText(QStringLiteral("ecDown\n") + QString::fromLatin1(bad), &events, &error)) << bad;
        EXPECT_EQ(events, MacroEvents{MacroEvent::basic(ec::Up)}) << bad;
        EXPECT_TRUE(error.startsWith(QStringLiteral("Line 2"))) << bad;
    }
}
