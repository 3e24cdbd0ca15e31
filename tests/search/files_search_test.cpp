/*
 * Tests the search core from the single line up: FilesMatcher counting and replacing within one
 * line, caseless ASCII matching against a lowered scan, requiredLiteral's choice of a literal
 * every regex match must contain, and findInText's line numbering and decoding. runFindInFiles is
 * run over folders, open documents and project lists through FindRunTest. Its run() gathers each
 * batch of lines from the sink and accepts a cancel callback.
 */
#include "search/core/files_search.h"
#include "search/core/regex_literal.h"

#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

namespace cm {
namespace {

// Defaults to caseless, not whole words, plain text; replaceText stays empty.
FilesSearchOptions opts(const char* text, bool matchCase = false, bool whole = false, bool regex = false) {
    FilesSearchOptions o;
    o.text = QString::fromUtf8(text);
    o.matchCase = matchCase;
    o.wholeWords = whole;
    o.regex = regex;
    return o;
}

TEST(FilesMatcher, CountsOccurrencesInALine) {
    struct Case {
        const char* line;
        FilesSearchOptions o;
        quint64 found;    // overlapping, as find counts
        quint64 replaced; // as replace makes them
    } cases[] = {
        {"aaa", opts("aa"), 2, 1},
        {"Foo fOO foo", opts("foo"), 3, 3},
        {"Foo fOO foo", opts("foo", true), 1, 1},
        {"cat, scat; cat_x", opts("cat", false, true), 1, 1}, // '_' is a word character
        {"x = cat(1) + 2cat", opts("cat", false, true), 1, 1},
        {"café CAFÉ", opts("café"), 2, 2},
        {"über Über", opts("über", false, true), 2, 2},
        {"", opts("a"), 0, 0},
        {"abc", opts(""), 0, 0},
        {"a1 b22 c333", opts("[0-9]+", false, false, true), 3, 3},
        {"id idx xid id", opts("id", false, true, true), 2, 2},
        {"aaa", opts("x*", false, false, true), 0, 0}, // empty matches are no occurrences
    };
    for (const Case& c : cases) {
        FilesMatcher m(c.o);
        const QByteArray line(c.line);
        QByteArray out;
        // The true argument gives the overlapping count of the found column; replaceInLine returns
        // how many replacements it made.
        EXPECT_EQ(m.countInLine(line.constData(), line.size(), true), c.found) << c.line;
        EXPECT_EQ(m.replaceInLine(line.constData(), line.size(), &out), c.replaced) << c.line;
    }
}

TEST(FilesMatcher, CaselessAsciiAgreesWithASimpleScanOnLongLines) {
    // Bytes that bit 5 folds together with letters ('@' and '`', '[' and '{') must not match.
    const char alphabet[] = "aAbB@`[{z";
    quint32 seed = 7;
    for (int round = 0; round < 200; ++round) {
        QByteArray line;
        // Line lengths cycle through 1 to 97, so both short lines and longer ones are covered.
        const int len = 1 + round % 97;
        for (int i = 0; i < len; ++i) {
            seed = seed * 1103515245 + 12345;
            // Modulo 9 picks one of the nine characters, never the terminating NUL.
            line += alphabet[(seed >> 16) % 9];
        }
        for (const char* pattern : {"ab", "a@b", "[A", "zA`", "b"}) {
            FilesMatcher m(opts(pattern));
            const QByteArray lower = QByteArray(pattern).toLower(), folded = line.toLower();
            quint64 expected = 0;
            // Slides over every position of the lowered line, so overlapping hits count, as
            // countInLine does with true.
            for (qsizetype i = 0; i + lower.size() <= folded.size(); ++i)
                expected += folded.mid(i, lower.size()) == lower;
            EXPECT_EQ(m.countInLine(line.constData(), line.size(), true), expected)
                << line.constData() << " " << pattern;
        }
    }
}

// Each row gives the literal requiredLiteral must return; empty marks patterns where none is
// taken: a top-level alternative, an inline flag, a \Q quote, a hex escape.
TEST(RegexLiteral, OnlyWhatEveryMatchMustHold) {
    struct Case {
        const char* pattern;
        bool caseless;
        const char* literal;
    } cases[] = {
        {"uint(8|16|32|64)_t", false, "uint"},
        {"\\bstd::\\w+", false, "std::"},
        {"\\bstd::\\w+", true, "td::"}, // a caseless "s" also matches the long s
        {"Ab?cd", false, "cd"},         // "b" is optional, so it leaves the run
        {"abc+d", false, "abc"},
        {"x{0,2}yz", false, "yz"},
        {"a\\.b", false, "a.b"},
        {"[abc]def(?=g)", false, "def"},
        {"a|bcd", false, ""},
        {"(?i)abc", false, ""},
        {"\\Qabc\\E", false, ""},
        {"\\x41bc", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(requiredLiteral(QString::fromUtf8(c.pattern), c.caseless), QByteArray(c.literal)) << c.pattern;
}

TEST(FilesMatcher, BadRegularExpressionIsReported) {
    // An unbalanced group makes the matcher invalid, report an error text and refuse to match.
    FilesMatcher m(opts("a(b", false, false, true));
    EXPECT_FALSE(m.isValid());
    EXPECT_FALSE(m.errorText().isEmpty());
    EXPECT_FALSE(m.canMatch());
}

TEST(FilesMatcher, RegexReplacementTakesGroups) {
    FilesSearchOptions o = opts("(\\w+)=(\\w+)", true, false, true);
    o.replaceText = "\\2=\\1 \\\\ \\0";
    FilesMatcher m(o);
    QByteArray out;
    const QByteArray line("a=b;");
    EXPECT_EQ(m.replaceInLine(line.constData(), line.size(), &out), 1u);
    EXPECT_EQ(out, QByteArray("b=a \\ a=b;"));
}

TEST(FindInText, LineIndexesOverEveryLineBreakStyle) {
    FilesMatcher m(opts("hit"));
    // Lines are 0 "hit", 1 "no", 2 "hit hit", 3 "", 4 "no", 5 "last hit": CRLF is one break, a
    // lone CR ends a line, and the empty line between two LFs counts.
    const QByteArray text("hit\r\nno\rhit hit\n\nno\r\nlast hit");
    const FileHits hits = findInText(text, m, false);
    ASSERT_EQ(hits.lines.size(), 3u);
    EXPECT_EQ(hits.lines[0].index, 0);
    EXPECT_EQ(hits.lines[1].index, 2);
    EXPECT_EQ(hits.lines[1].count, 2u);
    EXPECT_EQ(hits.lines[1].text, "hit hit");
    EXPECT_EQ(hits.lines[2].index, 5);
    EXPECT_EQ(hits.lines[2].text, "last hit");
    EXPECT_EQ(hits.occurrences, 4u);
}

TEST(FindInText, AnsiLinesAreShownAsAnsi) {
    FilesMatcher m(opts("x"));
    // A byte that is not valid UTF-8 makes the line read as ANSI, and the reported text is that
    // decoding without its break.
    const FileHits hits = findInText(QByteArray("caf\xe9 x\n"), m, false);
    ASSERT_EQ(hits.lines.size(), 1u);
    EXPECT_EQ(hits.lines[0].text, QString::fromUtf8("café x"));
}

class FindRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& rel) const { return m_dir.path() + "/" + rel; }
    QStringList run(
        const FindInFilesRequest& r, FilesRunTotals* totals = nullptr,
        std::function<bool()> cancelled = [] { return false; }) {
        QStringList lines;
        FilesRunSink sink{[&](const QStringList& l) { lines += l; }, [](const QString&) {}, cancelled};
        const FilesRunTotals t = runFindInFiles(r, sink);
        if (totals)
            *totals = t;
        return lines;
    }
    QTemporaryDir m_dir;
};

TEST_F(FindRunTest, FolderResultsAreExact) {
    QDir(m_dir.path()).mkpath("sub");
    // a.txt gives 3 hits on 2 lines ("aaa" overlaps), sub/b.txt matches "AA" caselessly, bin.txt
    // is skipped as binary, u16.txt is UTF-16: 4 lines and 5 occurrences in total.
    test::writeBytes(path("a.txt"), "one aa\naaa\nnone\n");
    test::writeBytes(path("sub/b.txt"), "x\r\nAA");
    test::writeBytes(path("bin.txt"),
                     QByteArray("aa\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0aa", 36));
    test::writeBytes(path("u16.txt"), QByteArray("\xFF\xFE"
                                                 "a\0a\0\n\0",
                                                 8));
    FindInFilesRequest r;
    r.options = opts("aa");
    r.directory = m_dir.path();
    FilesRunTotals totals;
    const QString a = path("a.txt"), b = path("sub/b.txt"), u = path("u16.txt");
    // Files appear in name order, with the subfolder's files at its place among the names.
    EXPECT_EQ(run(r, &totals),
              QStringList({" ", "Found \"aa\" in \"" + a + "\":", a + " (0): one aa", a + " (1): aaa",
                           "Found \"aa\" in \"" + a + "\" on 2 lines, total occurances: 3", " ",
                           "Found \"aa\" in \"" + b + "\":", b + " (1): AA",
                           "Found \"aa\" in \"" + b + "\" on 1 lines, total occurances: 1", " ",
                           "Found \"aa\" in \"" + u + "\":", u + " (0): aa",
                           "Found \"aa\" in \"" + u + "\" on 1 lines, total occurances: 1", " ",
                           "String \"aa\" found on a total of 4 line(s)", "Total occurances of \"aa\": 5 time(s)"}));
    EXPECT_EQ(totals.matchedLines, 4u);
}

TEST_F(FindRunTest, ManyFilesOnTwoThreadsKeepWalkOrder) {
    for (int i = 0; i < 200; ++i)
        test::writeBytes(path(QString("f%1.txt").arg(i, 3, 10, QChar('0'))), i % 3 ? "no\n" : "no\nyes\n");
    FindInFilesRequest r;
    r.options = opts("yes");
    r.directory = m_dir.path();
    const QStringList lines = run(r);
    QStringList files;
    for (const QString& l : lines)
        if (l.endsWith(" (1): yes"))
            files << l;
    ASSERT_EQ(files.size(), 67);
    QStringList sorted = files;
    sorted.sort();
    // The reported files must already be in sorted order.
    EXPECT_EQ(files, sorted);
    EXPECT_EQ(lines.last(), "Total occurances of \"yes\": 67 time(s)");
}

TEST_F(FindRunTest, CancelEndsTheRunAtOnceAndStillWritesTotals) {
    for (int i = 0; i < 300; ++i)
        test::writeBytes(path(QString("f%1.txt").arg(i, 3, 10, QChar('0'))), "yes\n");
    FindInFilesRequest r;
    r.options = opts("yes");
    r.directory = m_dir.path();
    for (int threads : {1, 2, 4}) {
        r.threads = threads;
        QStringList lines;
        bool cancelled = false;
        FilesRunSink sink{[&](const QStringList& l) {
                              // Once cancelled, only the three-line closing batch may still
                              // arrive.
                              EXPECT_FALSE(cancelled && l.size() != 3) << "lines after the cancel";
                              lines += l;
                          },
                          [](const QString&) {}, [&] { return cancelled = cancelled || lines.count(" ") >= 3; }};
        const FilesRunTotals totals = runFindInFiles(r, sink);
        const qsizetype found = lines.filter(" (0): yes").size();
        // Exactly three files are reported at every thread count.
        EXPECT_EQ(found, 3) << threads;
        EXPECT_EQ(totals.matchedLines, 3u);
        EXPECT_EQ(lines.mid(lines.size() - 3), QStringList({" ", "String \"yes\" found on a total of 3 line(s)",
                                                            "Total occurances of \"yes\": 3 time(s)"}));
    }
}

TEST_F(FindRunTest, DocumentsAndProjectHaveNoFooter) {
    FindInFilesRequest r;
    r.options = opts("b");
    r.source = FindInFilesRequest::Source::Documents;
    r.documents = {{"Untitled1", "a\nb b\n"}, {"/x/y.txt", "none"}};
    // Document results have no per-file summary line, unlike folder runs.
    EXPECT_EQ(run(r),
              QStringList({" ", "Found \"b\" in \"Untitled1\":", "Untitled1 (1): b b", " ",
                           "String \"b\" found on a total of 1 line(s)", "Total occurances of \"b\": 2 time(s)"}));
    r.source = FindInFilesRequest::Source::Project;
    // A project with no files gives only the closing lines.
    EXPECT_EQ(run(r),
              QStringList({" ", "String \"b\" found on a total of 0 line(s)", "Total occurances of \"b\": 0 time(s)"}));
    test::writeBytes(path("p.txt"), "b\n");
    // A path that does not exist adds nothing; the output goes straight to the p.txt block.
    r.projectFiles = QStringList({path("missing.txt"), path("p.txt")});
    EXPECT_EQ(run(r).mid(0, 3),
              QStringList({" ", "Found \"b\" in \"" + path("p.txt") + "\":", path("p.txt") + " (0): b"}));
}

} // namespace
} // namespace cm
