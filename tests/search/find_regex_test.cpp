// Regular-expression searching in the editor's engine: the plain engine's
// scope and prompt rules, with groups in the replacement.
#include "platform/editor/regex_search.h"
#include "platform/editor/search_engine.h"

#include <gtest/gtest.h>

namespace cm {

namespace {

// FakeDoc keeps the text as raw bytes, so every position the engine passes in or gets back is a
// byte offset. The selection is an anchor and caret pair, and start and end are their min and max,
// so a backward selection reads the same way. The edits counter counts replaceRange calls, which
// lets a test check how many edits a whole run made.
class FakeDoc : public SearchDocument {
public:
    explicit FakeDoc(QByteArray text) : text(std::move(text)) {}
    qint64 length() const override { return text.size(); }
    // The length argument is ignored and the pointer goes straight into the buffer; it stays valid
    // only until the next replaceRange, because QByteArray::replace may reallocate.
    const char* rangePointer(qint64 pos, qint64) override { return text.constData() + pos; }
    // Outside [0, length) this returns '\0', so looking one byte before the start or past the end
    // reads as a zero byte instead of failing.
    char byteAt(qint64 pos) const override { return pos >= 0 && pos < text.size() ? text[pos] : '\0'; }
    qint64 selectionStart() const override { return qMin(anchor, caretPos); }
    qint64 selectionEnd() const override { return qMax(anchor, caretPos); }
    qint64 caret() const override { return caretPos; }
    void setSelection(qint64 a, qint64 c) override {
        anchor = a;
        caretPos = c;
    }
    void replaceRange(qint64 pos, qint64 len, const QByteArray& with) override {
        text.replace(pos, len, with);
        ++edits;
    }
    void lineColumn(qint64 pos, int* line, int* column) const override {
        const QByteArray before = text.left(pos);
        *line = int(before.count('\n')) + 1;
        *column = int(QString::fromUtf8(before.mid(before.lastIndexOf('\n') + 1)).size()) + 1;
    }
    QByteArray selected() const { return text.mid(selectionStart(), selectionEnd() - selectionStart()); }

    QByteArray text;
    qint64 anchor = 0, caretPos = 0;
    int edits = 0;
};

// Both sets turn on regular expressions. kRegex searches forward from the caret. kReplaceAll
// replaces every match in the whole text without prompting.
constexpr auto kRegex = SearchOptions(SearchOption::RegularExpression);
constexpr auto kReplaceAll = SearchOptions(SearchOption::Replace) | SearchOption::ReplaceAll |
                             SearchOption::EntireScope | SearchOption::RegularExpression;

} // namespace

// "é" takes 2 bytes and the emoji takes 4, but they take 1 and 2 QString units, so a wrong mapping
// would select bytes shifted from "id42". With no MatchCase the search ignores case, so searching
// from the caret after "id42" stops at "ID7". MatchCase skips over nothing here and finds "id9".
// Searching backwards from there returns to "ID7" with the caret at its start.
TEST(FindRegex, FindsForwardAndBackwardByBytesAfterWideCharacters) {
    // "é" and a character beyond the BMP before the matches: offsets must map back to bytes.
    FakeDoc doc("\xC3\xA9 \xF0\x9F\x98\x80 id42 ID7\nx id9");
    EXPECT_EQ(searchReplace(doc, QStringLiteral("id(\\d+)"), {}, kRegex | SearchOption::EntireScope), 1);
    EXPECT_EQ(doc.selected(), QByteArray("id42"));
    EXPECT_EQ(searchReplace(doc, QStringLiteral("id(\\d+)"), {}, kRegex), 1); // from the caret, any case
    EXPECT_EQ(doc.selected(), QByteArray("ID7"));
    EXPECT_EQ(searchReplace(doc, QStringLiteral("id(\\d+)"), {}, kRegex | SearchOption::MatchCase), 1);
    EXPECT_EQ(doc.selected(), QByteArray("id9"));
    EXPECT_EQ(searchReplace(doc, QStringLiteral("id\\d"), {}, kRegex | SearchOption::Backwards), 1);
    EXPECT_EQ(doc.selected(), QByteArray("ID7"));
    EXPECT_EQ(doc.caret(), doc.selectionStart());
    EXPECT_EQ(searchReplace(doc, QStringLiteral("7\\nx"), {}, kRegex | SearchOption::EntireScope),
              0); // one line at a time
}

// In bytes the text is a0 b1 \r2 \n3 b4 \n5 a6 b7. "^b$" only fits the middle line, at 4, and
// whole-word "b" skips the "b" inside "ab" at 1. Replacing "^" gives three edits, which shows
// "\r\n" ends a line once. "a*" on "xbx" matches empty at 0, 1, 2 and 3, giving 4, so the run
// moves past each empty match and stops.
TEST(FindRegex, LinesAnchorsWholeWordsAndEmptyMatches) {
    FakeDoc doc("ab\r\nb\nab");
    EXPECT_EQ(searchReplace(doc, QStringLiteral("^b$"), {}, kRegex | SearchOption::EntireScope), 1);
    EXPECT_EQ(doc.selectionStart(), 4);
    EXPECT_EQ(searchReplace(doc, QStringLiteral("b"), {}, kRegex | SearchOption::EntireScope | SearchOption::WholeWord),
              1);
    EXPECT_EQ(doc.selectionStart(), 4);
    // Finding passes over empty matches; replacing inserts at them, once a line.
    EXPECT_EQ(searchReplace(doc, QStringLiteral("^"), {}, kRegex | SearchOption::EntireScope), 0);
    EXPECT_EQ(searchReplace(doc, QStringLiteral("^"), QStringLiteral("// "), kReplaceAll), 3);
    EXPECT_EQ(doc.text, QByteArray("// ab\r\n// b\n// ab"));
    FakeDoc stars("xbx");
    EXPECT_EQ(searchReplace(stars, QStringLiteral("a*"), {}, kReplaceAll), 4); // terminates
    EXPECT_EQ(stars.text, QByteArray("xbx"));
}

// The replacement reads \2:\1 [\0] \9\\\x. \0 is the whole match, \9 names a group the pattern
// lacks and yields nothing, "\\" gives one backslash, and "\x" is kept as written. \w accepts "é"
// and "ï". \S* takes "v1;" with its semicolon. All three matches land in a single replaceRange.
TEST(FindRegex, ReplacementGroupsInOneEdit) {
    FakeDoc doc("k1=v1; caf\xC3\xA9=na\xC3\xAFve\nq=\\\n");
    EXPECT_EQ(
        searchReplace(doc, QStringLiteral("(\\w+)=(\\S*)"), QStringLiteral("\\2:\\1 [\\0] \\9\\\\\\x"), kReplaceAll),
        3);
    EXPECT_EQ(doc.text, QByteArray("v1;:k1 [k1=v1;] \\\\x na\xC3\xAFve:caf\xC3\xA9 [caf\xC3\xA9=na\xC3\xAFve] \\\\x\n"
                                   "\\:q [q=\\] \\\\x\n"));
    EXPECT_EQ(doc.edits, 1);
}

// Columns come after the earlier replacements: "a3" is at column 8 because "a2" became "<2>". The
// run reports 3 though only "a2" was replaced, and Cancel keeps that replacement. With
// SelectedOnly over bytes 3 to 8 ("<2> a"), only the "2" inside it is a match, so "1" and "3"
// stay.
TEST(FindRegex, PromptAnswersAndSelectionScope) {
    FakeDoc doc("a1 a2 a3 a4");
    std::vector<int> columns;
    const ReplacePrompt prompt = [&columns](const QString& s, const QString& r, int, int column) {
        EXPECT_EQ(s, QStringLiteral("a(\\d)"));
        EXPECT_EQ(r, QStringLiteral("<\\1>"));
        columns.push_back(column);
        return columns.size() == 1   ? ReplaceAction::Skip
               : columns.size() == 2 ? ReplaceAction::Replace
                                     : ReplaceAction::Cancel;
    };
    EXPECT_EQ(searchReplace(doc, QStringLiteral("a(\\d)"), QStringLiteral("<\\1>"), kReplaceAll | SearchOption::Prompt,
                            prompt),
              3);
    EXPECT_EQ(doc.text, QByteArray("a1 <2> a3 a4")); // cancel keeps the replacement made before
    EXPECT_EQ(columns, (std::vector<int>{1, 4, 8}));
    doc.setSelection(3, 8); // "<2> a"
    EXPECT_EQ(searchReplace(doc, QStringLiteral("\\d"), QStringLiteral("#"), kReplaceAll | SearchOption::SelectedOnly),
              1);
    EXPECT_EQ(doc.text, QByteArray("a1 <#> a3 a4"));
}

TEST(FindRegex, BackwardReplaceRunVisitsFromTheEnd) {
    FakeDoc doc("a1 a2\na3");
    doc.setSelection(doc.text.size(), doc.text.size());
    std::vector<std::pair<int, int>> seen;
    const ReplacePrompt prompt = [&seen](const QString&, const QString&, int line, int column) {
        seen.emplace_back(line, column);
        return ReplaceAction::Replace;
    };
    const SearchOptions options = SearchOptions(SearchOption::Replace) | SearchOption::ReplaceAll |
                                  SearchOption::Prompt | SearchOption::Backwards | SearchOption::RegularExpression;
    EXPECT_EQ(searchReplace(doc, QStringLiteral("a(\\d)"), QStringLiteral("<\\1\\1>"), options, prompt), 3);
    EXPECT_EQ(doc.text, QByteArray("<11> <22>\n<33>"));
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 1}, {1, 4}, {1, 1}}));
    EXPECT_EQ(doc.caret(), 0);
}

// "(a" fails to compile. The run then returns 0, makes no edit and leaves the selection at 1 to 2
// as it was.
TEST(FindRegex, APatternThatDoesNotCompileChangesNothing) {
    EXPECT_FALSE(regexPatternError(QStringLiteral("(a")).isEmpty());
    EXPECT_TRUE(regexPatternError(QStringLiteral("(a)")).isEmpty());
    FakeDoc doc("(a (a");
    doc.setSelection(1, 2);
    EXPECT_EQ(searchReplace(doc, QStringLiteral("(a"), QStringLiteral("x"), kReplaceAll), 0);
    EXPECT_EQ(doc.text, QByteArray("(a (a"));
    EXPECT_EQ(doc.edits, 0);
    EXPECT_EQ(doc.selectionStart(), 1);
}

} // namespace cm
