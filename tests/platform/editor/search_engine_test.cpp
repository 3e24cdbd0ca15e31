/*
 * Drives searchReplace over an in-memory document to check find, replace and replace-all. The
 * tests cover where a search starts (caret or whole scope), its direction, case and whole-word
 * rules, selection-only searches, the per-match prompt, and how many edits a replace-all makes.
 * FakeDoc implements SearchDocument over a QByteArray and counts each replaceRange call in edits,
 * so a test can tell one bulk rewrite from several. Each call returns the number of matches found,
 * and the resulting selection and caret show where the last one was.
 */
#include "platform/editor/search_engine.h"

#include <gtest/gtest.h>
#include <vector>

namespace cm {

namespace {

// A document over a byte array; selection as anchor and caret.
class FakeDoc : public SearchDocument {
public:
    // text holds UTF-8 bytes, and every position the engine passes is a byte offset into it.
    explicit FakeDoc(QByteArray text) : text(std::move(text)) {}
    qint64 length() const override { return text.size(); }
    // The whole array is contiguous, so the length argument is not needed to return a pointer at
    // pos.
    const char* rangePointer(qint64 pos, qint64) override { return text.constData() + pos; }
    // Positions outside the array, such as one before the start or one past the end, read as NUL.
    char byteAt(qint64 pos) const override { return pos >= 0 && pos < text.size() ? text[pos] : '\0'; }
    // The anchor may lie after the caret, as in a backward selection, so start and end are the min
    // and max of the two.
    qint64 selectionStart() const override { return qMin(anchor, caretPos); }
    qint64 selectionEnd() const override { return qMax(anchor, caretPos); }
    qint64 caret() const override { return caretPos; }
    void setSelection(qint64 a, qint64 c) override {
        anchor = a;
        caretPos = c;
    }
    // Every call counts one edit, which lets tests check whether a replace-all was applied in a
    // single rewrite.
    void replaceRange(qint64 pos, qint64 len, const QByteArray& with) override {
        text.replace(pos, len, with);
        ++edits;
    }
    // Line and column are both 1-based. The column counts UTF-16 units of the line's text before
    // pos, not bytes, so a two-byte UTF-8 character counts once.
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

// Replace-all needs both flags; Replace alone changes a single occurrence, as a test below shows.
constexpr auto kReplaceAll = SearchOptions(SearchOption::Replace) | SearchOption::ReplaceAll;

} // namespace

TEST(SearchEngine, FindsFromCaretOrWholeScope) {
    FakeDoc doc("foo bar foo\nfoo");
    doc.setSelection(5, 5);
    // foo occurs at 0, 8 and 12. With the caret at 5, the forward search skips the one at 0 and
    // selects bytes 8 to 11.
    EXPECT_EQ(searchReplace(doc, "foo", {}, {}), 1);
    EXPECT_EQ(doc.selectionStart(), 8);
    EXPECT_EQ(doc.caret(), 11);                      // forward: caret after the match
    EXPECT_EQ(searchReplace(doc, "foo", {}, {}), 1); // continues past the selected match
    EXPECT_EQ(doc.selectionStart(), 12);
    // After the match at 12 nothing follows, and the search does not wrap around, so it finds 0.
    EXPECT_EQ(searchReplace(doc, "foo", {}, {}), 0);
    // EntireScope ignores the caret and searches from the start, so it selects the foo at 0.
    EXPECT_EQ(searchReplace(doc, "foo", {}, SearchOption::EntireScope), 1);
    EXPECT_EQ(doc.selectionStart(), 0);
    EXPECT_EQ(searchReplace(doc, "", {}, SearchOption::EntireScope), 0);
    EXPECT_EQ(searchReplace(doc, "foo\nfoo", {}, SearchOption::EntireScope), 0); // never spans lines
}

TEST(SearchEngine, Backwards) {
    FakeDoc doc("ab ab ab");
    doc.setSelection(8, 8);
    // ab occurs at 0, 3 and 6. Searching backward from the caret at 8 takes the one at 6.
    EXPECT_EQ(searchReplace(doc, "ab", {}, SearchOption::Backwards), 1);
    EXPECT_EQ(doc.selectionStart(), 6);
    EXPECT_EQ(doc.caret(), 6); // backward: caret at the start of the match
    // Without MatchCase, AB matches ab. The search continues backward from the caret at 6 and
    // finds 3.
    EXPECT_EQ(searchReplace(doc, "AB", {}, SearchOption::Backwards), 1);
    EXPECT_EQ(doc.selectionStart(), 3);
    // Backward with EntireScope starts from the end of the document, not from the caret, so the
    // match at 6 is found again.
    EXPECT_EQ(searchReplace(doc, "ab", {}, SearchOptions(SearchOption::Backwards) | SearchOption::EntireScope), 1);
    EXPECT_EQ(doc.selectionStart(), 6);
}

TEST(SearchEngine, CaseRules) {
    // at is the expected selection start as a byte offset counted across newlines, or -1 for no
    // match; in x\nyFOO the match starts at byte 3.
    const struct {
        const char* text;
        const char* pattern;
        bool matchCase;
        qint64 at;
    } cases[] = {
        {"xx Foo", "foo", false, 3},
        {"xx Foo", "foo", true, -1},
        {"xx Foo foo", "foo", true, 7},
        {"a \xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", false, 2}, // caseless beyond ASCII
        {"a \xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", true, -1},
        {"x\nyFOO", "foo", false, 3},
    };
    for (const auto& c : cases) {
        FakeDoc doc(c.text);
        const SearchOptions options = c.matchCase ? SearchOptions(SearchOption::MatchCase) : SearchOptions();
        const int found = searchReplace(doc, QString::fromUtf8(c.pattern), {}, options | SearchOption::EntireScope);
        EXPECT_EQ(found, c.at >= 0 ? 1 : 0) << c.text << " / " << c.pattern;
        if (c.at >= 0) {
            EXPECT_EQ(doc.selectionStart(), c.at) << c.text;
        }
    }
}

TEST(SearchEngine, WholeWordsAtLineEndsAndAroundWordCharacters) {
    const struct {
        const char* text;
        int count;
    } cases[] = {
        {"cat", 1},
        {"cat\ncat", 2},
        {"(cat)", 1},
        {"cats cat", 1},
        {"_cat cat_", 0},
        {"1cat cat2", 0},
        {"\xC3\xA9"
         "cat",
         0},
        {"cat\r\ncat", 2},
        {"concat", 0},
        {"cat-cat", 2},
    };
    // Letters, digits and underscore next to cat block a whole-word match, and so does the
    // two-byte sequence in the seventh row. Spaces, punctuation, hyphens and line ends, including
    // \r\n, do not block one.
    for (const auto& c : cases) {
        FakeDoc doc(c.text);
        const int found =
            searchReplace(doc, "cat", "dog", kReplaceAll | SearchOption::WholeWord | SearchOption::EntireScope);
        EXPECT_EQ(found, c.count) << c.text;
    }
    // The search ignores case by default, so CAT replaces only the standalone cat on the first and
    // last lines.
    FakeDoc doc("cat\ncats\n_cat\ncat");
    searchReplace(doc, "CAT", "dog", kReplaceAll | SearchOption::WholeWord | SearchOption::EntireScope);
    EXPECT_EQ(doc.text, QByteArray("dog\ncats\n_cat\ndog"));
}

TEST(SearchEngine, SelectedTextOnly) {
    FakeDoc doc("aa [aa aa] aa");
    doc.setSelection(3, 10);
    // Only the two aa inside the selected bytes 3 to 10 are replaced; the ones outside stay.
    EXPECT_EQ(searchReplace(doc, "aa", "b", kReplaceAll | SearchOption::SelectedOnly | SearchOption::EntireScope), 2);
    EXPECT_EQ(doc.text, QByteArray("aa [b b] aa"));
    // Without a selection the flag is ignored.
    doc.setSelection(0, 0);
    // Only the two aa outside the brackets are left, and both are replaced.
    EXPECT_EQ(searchReplace(doc, "aa", "c", kReplaceAll | SearchOption::SelectedOnly | SearchOption::EntireScope), 2);
    EXPECT_EQ(doc.text, QByteArray("c [b b] c"));
}

TEST(SearchEngine, PromptAnswers) {
    const struct {
        std::vector<ReplaceAction> answers;
        const char* result;
        int found;
        int asked;
    } cases[] = {
        {{ReplaceAction::Replace, ReplaceAction::Skip, ReplaceAction::Replace, ReplaceAction::Skip}, "X x X x", 4, 4},
        {{ReplaceAction::Skip, ReplaceAction::Cancel}, "x x x x", 2, 2},
        {{ReplaceAction::Replace, ReplaceAction::Cancel}, "X x x x", 2, 2},
        {{ReplaceAction::Skip, ReplaceAction::ReplaceAll}, "x X X X", 4, 2},
    };
    for (const auto& c : cases) {
        FakeDoc doc("x x x x");
        int asked = 0;
        std::vector<std::pair<int, int>> where;
        // The prompt receives the pattern, the replacement and the 1-based line and column of each
        // match. Its answer decides that match: Replace, Skip, Cancel the rest, or ReplaceAll to
        // replace the rest without asking again.
        const ReplacePrompt prompt = [&](const QString& s, const QString& r, int line, int column) {
            EXPECT_EQ(s, QStringLiteral("x"));
            EXPECT_EQ(r, QStringLiteral("X"));
            where.emplace_back(line, column);
            // at() rejects an index past the row's answers, so the engine cannot ask more often
            // than the row allows without the test noticing.
            return c.answers.at(size_t(asked++));
        };
        const int found = searchReplace(
            doc, "x", "X", kReplaceAll | SearchOption::Prompt | SearchOption::MatchCase | SearchOption::EntireScope,
            prompt);
        EXPECT_EQ(doc.text, QByteArray(c.result));
        // found counts every match reached, including a skipped or cancelled one, so Skip then
        // Cancel still gives 2.
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(asked, c.asked);
        ASSERT_GE(where.size(), 2u);
        EXPECT_EQ(where[1], std::make_pair(1, 3));
    }
}

TEST(SearchEngine, ReplaceBackwardsAndWithLongerText) {
    FakeDoc doc("ab\nab ab");
    doc.setSelection(8, 8);
    // Searching backward from the end covers all three matches, and the longer replacement text
    // does not disturb the positions still to be matched.
    EXPECT_EQ(searchReplace(doc, "ab", "abab", kReplaceAll | SearchOption::Backwards), 3);
    EXPECT_EQ(doc.text, QByteArray("abab\nabab abab"));
    EXPECT_EQ(doc.edits, 1); // all at once
    // Replacing with text that contains the pattern does not loop.
    FakeDoc again("a a");
    // Replaced text is not searched again, so a a becomes aa aa with 2 hits instead of growing
    // without end.
    EXPECT_EQ(searchReplace(again, "a", "aa", kReplaceAll | SearchOption::EntireScope), 2);
    EXPECT_EQ(again.text, QByteArray("aa aa"));
}

TEST(SearchEngine, ReplaceWithoutReplaceAllChangesOneOccurrence) {
    FakeDoc doc("q q q");
    doc.setSelection(1, 1);
    // Replace alone changes only the next q after the caret at 1, the one at byte 2, and leaves
    // the caret just after the new text, at 3.
    EXPECT_EQ(searchReplace(doc, "q", "w", SearchOption::Replace), 1);
    EXPECT_EQ(doc.text, QByteArray("q w q"));
    EXPECT_EQ(doc.caret(), 3);
}

TEST(SearchEngine, ManyOccurrencesInOnePass) {
    QByteArray big;
    for (int i = 0; i < 20000; ++i)
        big += "old line old\n";
    FakeDoc doc(big);
    // Two olds per line over 20000 lines give 40000 hits, all applied through a single
    // replaceRange call.
    EXPECT_EQ(searchReplace(doc, "old", "new", kReplaceAll | SearchOption::EntireScope), 40000);
    EXPECT_FALSE(doc.text.contains("old"));
    EXPECT_EQ(doc.edits, 1);
}

TEST(SearchEngine, ReplaceAllOverManySpansMatchesOnePass) {
    // Several megabytes of hits, rewritten a span at a time: the result and
    // the caret are those of one rewrite, for growing and shrinking text.
    QByteArray text;
    // Two of every three lines hold two olds around other text; lines where i is divisible by 3
    // have none.
    for (int i = 0; i < 120000; ++i)
        text += QByteArray::number(i) + (i % 3 ? " old caf\xc3\xa9 old\n" : " nothing here\n");
    // The replacements keep the text the same length, make it longer, or make it shorter.
    for (const char* with : {"new", "newer text", ""}) {
        FakeDoc doc(text);
        const int hits = int(text.count("old"));
        EXPECT_EQ(searchReplace(doc, "old", QString::fromUtf8(with), kReplaceAll | SearchOption::EntireScope), hits);
        QByteArray expected = text;
        expected.replace("old", with);
        EXPECT_EQ(doc.text, expected);
        // More than one replaceRange call shows the work was split into spans, yet the text must
        // equal one QByteArray::replace.
        EXPECT_GT(doc.edits, 1);
        // The caret lands just after the final replacement. Since 119999 leaves remainder 2 when
        // divided by 3, the last line holds hits, and its second hit sits just before the final
        // newline.
        EXPECT_EQ(doc.caret(), expected.lastIndexOf(QByteArray(with) + "\n") + qsizetype(strlen(with)));
    }
}

} // namespace cm
