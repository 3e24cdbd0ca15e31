/*
 * Tests the line sorter TSuperSort, which splits text at any line end, builds a key per line from
 * the parsed switches (-K column range, -F field, -D delimiter) and the option flags, and joins
 * the stably sorted lines with the line end it is given. Switches are parsed before anything
 * moves, so a bad one only produces an error message. Numeric keys follow the separators given to
 * the constructor. A large input is checked against a plain std::stable_sort of the same keys,
 * both through sortText and through the in-place Sort. SortSettings are also read from and written
 * to an IniFile.
 */
#include "editing/core/super_sort.h"
#include "editing/core/sort_settings.h"
#include "platform/storage/ini_file.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cm {
namespace {

using O = SuperSortOption;

// Sorts with "\n" as the output line end and turns a failure into "error: " plus its message, so
// each case compares one string.
std::string sorted(const std::string& text, QStringList switches, TSuperSortOptions options = {},
                   NumberSeparators separators = {}) {
    TSuperSort sort(separators);
    std::string out;
    QString error;
    if (!sort.sortText(text, "\n", switches, options, &out, &error))
        return "error: " + error.toStdString();
    return out;
}

struct Case {
    const char* name;
    std::string input;
    QStringList switches;
    TSuperSortOptions options;
    std::string expected;
};

TEST(SuperSort, OrdersByKeyAsDesigned) {
    const Case cases[] = {
        {"whole line, bytes", "b\nB\na\n\xc3\xa9\nab\n", {}, {}, "B\na\nab\nb\n\xc3\xa9\n"},
        {"column range", "xxb1\nxxa2\n", {"-k 3,2"}, {}, "xxa2\nxxb1\n"},
        {"column range past short lines", "abc\nx\nabd\n", {"-K 3,5"}, {}, "x\nabc\nabd\n"},
        {"column range counts characters",
         "\xc3\xa9"
         "b\nza\n",
         {"-K 2,1"},
         {},
         "za\n\xc3\xa9"
         "b\n"},
        {"field as text", "z;2\na;10\n", {"-F 1", "-D ;"}, {}, "a;10\nz;2\n"},
        {"field as number", "z;2\na;10\n", {"-F 1", "-D ;"}, O::Numeric, "z;2\na;10\n"},
        {"two spaces make an empty field", "b a\na  b\n", {"-F 1"}, {}, "a  b\nb a\n"},
        {"missing field is empty and first", "x;y;z;w\na;b;c\n", {"-F 3", "-D ;"}, {}, "a;b;c\nx;y;z;w\n"},
        {"-K decides over -F", "1;b\n2;a\n", {"-F 1", "-D ;", "-K 1,1"}, {}, "1;b\n2;a\n"},
        {"descending", "a\nc\nb\n", {}, O::Descending, "c\nb\na\n"},
        {"ignore case", "b\nA\na\nB\n", {}, O::IgnoreCase, "A\na\nb\nB\n"},
        {"ignore blanks trims both ends", "  b\na\nb \n", {}, O::IgnoreBlanks, "a\n  b\nb \n"},
        {"blanks count without the option", "  b\na\n", {}, {}, "  b\na\n"},
        {"negative numbers as numbers", "-3\n-5\n10\n2\n", {}, O::Numeric, "-5\n-3\n2\n10\n"},
        {"big numbers as numbers",
         "20000000000000\n3000000000000\n",
         {},
         O::Numeric,
         "3000000000000\n20000000000000\n"},
        {"group separator and non-numbers", "1,000\nabc\n999.5\n12abc\n", {}, O::Numeric, "abc\n12abc\n999.5\n1,000\n"},
        {"stable for equal keys", "b 1\na 2\nb 0\na 1\n", {"-K 1,1"}, {}, "a 2\na 1\nb 1\nb 0\n"},
        {"stable for equal keys descending", "b 1\na 2\nb 0\na 1\n", {"-K 1,1"}, O::Descending, "b 1\nb 0\na 2\na 1\n"},
        {"stable for equal numbers", "x 1\ny 1.0\nz 01\n", {"-F 1"}, O::Numeric, "x 1\ny 1.0\nz 01\n"},
        {"ignored switches", "b\na\n", {"-x 5", "   ", ""}, {}, "a\nb\n"},
        {"no trailing break stays so", "b\na", {}, {}, "a\nb"},
        {"empty lines sort first", "b\n\na\n", {}, {}, "\na\nb\n"},
        {"any line end in, eol out", "b\r\na\rc\n", {}, {}, "a\nb\nc\n"},
        {"empty text", "", {}, {}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sorted(c.input, c.switches, c.options), c.expected) << c.name;
}

TEST(SuperSort, InvalidSwitchesStopBeforeAnythingMoves) {
    EXPECT_EQ(sorted("b\na\n", {"-K 5"}), "error: Invalid -k Switch");
    EXPECT_EQ(sorted("b\na\n", {"-k x,2"}), "error: Invalid -k Switch");
    EXPECT_EQ(sorted("b\na\n", {"-f one"}), "error: Invalid -f Switch");
    // A negative field number is rejected just like a non-number.
    EXPECT_EQ(sorted("b\na\n", {"-F -1"}), "error: Invalid -f Switch");
    // A later switch box fails the whole sort too.
    EXPECT_EQ(sorted("b\na\n", {"-F 1", "", "-K ,"}), "error: Invalid -k Switch");
}

TEST(SuperSort, NumericKeysFollowTheLocaleSeparators) {
    // With ',' as the decimal mark and '.' as the group mark, "1.000,5" is 1000.5 and "2,25" is
    // 2.25, so the smaller value comes first.
    const NumberSeparators german{",", "."};
    EXPECT_EQ(sorted("1.000,5\n2,25\n", {}, O::Numeric, german), "2,25\n1.000,5\n");
    TSuperSort sort(german);
    // Switches are parsed before keys are taken, as in the large-input test below.
    ASSERT_TRUE(sort.parseSwitches({}));
    // Blanks around the number are ignored; "inf", a doubled sign and other non-numbers give 0,
    // while a leading '+' is accepted.
    EXPECT_DOUBLE_EQ(sort.numericKey(" -1.234,5 "), -1234.5);
    EXPECT_DOUBLE_EQ(sort.numericKey("inf"), 0);
    EXPECT_DOUBLE_EQ(sort.numericKey("--1"), 0);
    EXPECT_DOUBLE_EQ(sort.numericKey("+7"), 7);
}

TEST(SuperSort, DelimiterMayBeAnyCharacter) {
    // The delimiter here is one character stored as two bytes; field 1 is then "z" and "y".
    EXPECT_EQ(sorted("a\xc2\xa7z\nb\xc2\xa7y\n", {"-D \xc2\xa7", "-F 1"}), "b\xc2\xa7y\na\xc2\xa7z\n");
}

// Large inputs are sorted in parts at once; the result must be the one a
// plain stable sort of the keys gives, ties in the file's order.
TEST(SuperSort, LargeInputsSortAsAStableSortOfTheKeys) {
    std::string text;
    const char* words[] = {"delta", "Alpha", "alpha", "beta ", " gamma", "\xc3\xa9t\xc3\xa9", "", "alph"};
    // A fixed seed makes the 120000 lines the same on every run; the trailing line index makes
    // every line unique, so the order of ties shows in the output.
    quint32 seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
    for (int i = 0; i < 120000; ++i)
        text += std::string(words[next() % 8]) + ";" + std::to_string(int(next() % 50) - 25) + ";" + std::to_string(i) +
                "\n";
    const struct {
        QStringList switches;
        TSuperSortOptions options;
    } cases[] = {
        {{}, {}},
        {{}, O::Descending},
        {{"-F 0", "-D ;"}, O::IgnoreCase | O::IgnoreBlanks},
        {{"-F 1", "-D ;"}, O::Numeric},
        {{"-F 1", "-D ;"}, O::Numeric | O::Descending},
        {{"-K 1,3"}, {}},
    };
    for (const auto& c : cases) {
        TSuperSort sort;
        ASSERT_TRUE(sort.parseSwitches(c.switches));
        const std::vector<std::string_view> lines = splitLines(text);
        // The reference pairs each line's text key with its numeric key and sorts the line indices
        // with std::stable_sort by one or the other, as the options say.
        std::vector<std::pair<std::string, double>> keys;
        for (std::string_view line : lines)
            keys.emplace_back(sort.key(line, c.options), sort.numericKey(line));
        std::vector<size_t> order(lines.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        const bool numeric = c.options & O::Numeric, descending = c.options & O::Descending;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            if (numeric)
                return descending ? keys[a].second > keys[b].second : keys[a].second < keys[b].second;
            return descending ? keys[a].first > keys[b].first : keys[a].first < keys[b].first;
        });
        std::vector<std::string_view> expected;
        for (const size_t i : order)
            expected.push_back(lines[i]);
        std::string want;
        for (std::string_view line : expected)
            want.append(line).append("\r\n");
        std::string got;
        ASSERT_TRUE(sort.sortText(text, "\r\n", c.switches, c.options, &got));
        EXPECT_TRUE(got == want) << c.switches.join(QLatin1Char(' ')).toStdString() << " options " << int(c.options);
        // Sort reorders a vector of line views in place and must reach the same order as sortText.
        std::vector<std::string_view> inPlace = lines;
        ASSERT_TRUE(sort.Sort(inPlace, c.switches, c.options));
        EXPECT_TRUE(inPlace == expected);
    }
}

TEST(SortSettings, ReadsDefaultsAndRoundTrips) {
    IniFile ini;
    // An empty IniFile yields the default settings.
    EXPECT_EQ(SortSettings::read(ini), SortSettings{});
    SortSettings s;
    s.ascending = false;
    s.numeric = true;
    s.switch2 = QStringLiteral("-F 2");
    s.write(ini);
    // Ascending is stored as "0" or "1" under the SortOptions section.
    EXPECT_EQ(ini.readString(QStringLiteral("SortOptions"), QStringLiteral("SortAscending")), QStringLiteral("0"));
    EXPECT_EQ(SortSettings::read(ini), s);
    // options() turns ascending = false into Descending and adds Numeric for numeric.
    EXPECT_EQ(s.options(), TSuperSortOptions(O::Descending) | O::Numeric);
}

} // namespace
} // namespace cm
