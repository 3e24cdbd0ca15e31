/*
 * Checks the smart indent rules for each language family. indentAfterBreak gives the indent for
 * the line after Enter, and indentAfterTyping re-indents a line when a closing brace starts it.
 * autoCloser picks the character to insert after a typed opener. indentFamilyOf maps a language
 * name to its family, and an IndentUnit gives whether to indent with tabs and how wide a level is.
 */
#include "editing/core/smart_indent.h"

#include <gtest/gtest.h>

using namespace cm;

namespace {
const IndentUnit kSpaces4{false, 4};
// The bool is true here, so a level is one tab, as the expected "\t\t" shows.
const IndentUnit kTabs4{true, 4};
} // namespace

TEST(SmartIndent, NextLineIndentByLanguage) {
    const struct {
        const char* language;
        const char* before;
        // A reference, so each case points at one of the two shared units.
        const IndentUnit& unit;
        const char* indent;
    } cases[] = {
        {"C++", "int main() {", kSpaces4, "    "},
        {"C++", "    if (x) {  // why", kSpaces4, "        "},
        {"C++", "    if (x) { /* note */", kSpaces4, "        "},
        {"C++", "\tfor (;;) {", kTabs4, "\t\t"},
        {"C++", "  odd {", kTabs4, "\t  "},      // two columns past the tab stop stay
        {"C++", "    x = 1;", kSpaces4, "    "}, // no block: as the line above
        {"C++", "    s = \"{\";", kSpaces4, "    "},
        {"Java", "class A {", kSpaces4, "    "},
        {"Python", "def f(x):", kSpaces4, "    "},
        {"Python", "    if x:  # done?", kSpaces4, "        "},
        {"Python", "    d = {1: 2}", kSpaces4, "    "},
        {"Python", "x = {", kSpaces4, ""}, // a brace is no block in Python
        {"ObjectPascal", "  Begin", kSpaces4, "      "},
        {"ObjectPascal", "begin { start }", kSpaces4, "    "},
        {"ObjectPascal", "  repeat", kSpaces4, "      "},
        {"ObjectPascal", "  x := beginning", kSpaces4, "  "},
        {"HTML document", "<ul class=\"a\">", kSpaces4, "    "},
        {"HTML document", "  <li><a href=\"x\">", kSpaces4, "      "},
        {"HTML document", "  <p>text</p>", kSpaces4, "  "},
        {"HTML document", "  <br/>", kSpaces4, "  "},
        {"HTML document", "  <img src=\"a.png\">", kSpaces4, "  "},
        {"General", "text {", kSpaces4, ""},
        {"", "  plain:", kSpaces4, "  "},
    };
    // A comment after the opener still opens a block, and a brace inside a string does not. Pascal
    // keywords match in any case but not inside a longer word. HTML indents after an unclosed tag,
    // but not after void or self-closed tags.
    for (const auto& c : cases)
        EXPECT_EQ(indentAfterBreak(indentFamilyOf(QLatin1String(c.language)), QString::fromUtf8(c.before), c.unit),
                  QString::fromUtf8(c.indent))
            << c.language << ": " << c.before;
}

TEST(SmartIndent, ClosingBraceAtLineStartGoesBackOneLevel) {
    const IndentFamily c = IndentFamily::CFamily;
    // A "}" that starts an indented line drops it one level: 8 spaces become 4, and 6 also become
    // 4, the previous stop.
    EXPECT_EQ(indentAfterTyping(c, QStringLiteral("        }"), QLatin1Char('}'), kSpaces4), QStringLiteral("    "));
    EXPECT_EQ(indentAfterTyping(c, QStringLiteral("\t\t}"), QLatin1Char('}'), kTabs4), QStringLiteral("\t"));
    EXPECT_EQ(indentAfterTyping(c, QStringLiteral("      }"), QLatin1Char('}'), kSpaces4), QStringLiteral("    "));
    // Not at the start of the line, not indented, or another language: left alone.
    EXPECT_FALSE(indentAfterTyping(c, QStringLiteral("    x}"), QLatin1Char('}'), kSpaces4));
    EXPECT_FALSE(indentAfterTyping(c, QStringLiteral("}"), QLatin1Char('}'), kSpaces4));
    EXPECT_FALSE(indentAfterTyping(c, QStringLiteral("    )"), QLatin1Char(')'), kSpaces4));
    EXPECT_FALSE(indentAfterTyping(IndentFamily::Python, QStringLiteral("    }"), QLatin1Char('}'), kSpaces4));
}

TEST(SmartIndent, AutoClosers) {
    const struct {
        // Each case gives the typed character, the characters left and right of the caret, and the
        // expected closer. A zero neighbour means no character there, and a zero closer means
        // nothing is inserted.
        char typed, left, right, closer;
    } cases[] = {
        {'(', 0, 0, ')'},     {'[', ' ', ' ', ']'}, {'{', ')', 0, '}'},
        {'(', 'f', ')', ')'}, {'(', 0, 'x', 0},                        // would swallow the word after it
        {'"', ' ', 0, '"'},   {'\'', 'n', 't', 0},  {'\'', 'n', 0, 0}, // an apostrophe
        {'"', '\\', 0, 0},    {'x', 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(autoCloser(QLatin1Char(c.typed), QLatin1Char(c.left), QLatin1Char(c.right)), QLatin1Char(c.closer))
            << c.typed << " between " << int(c.left) << " and " << int(c.right);
}
