/*
 * Tests replacement at two levels. replaceInBytes is checked on buffers for kept encoding and line
 * breaks, binary refusal and the whole-word rule. runReplaceInFiles is run over a temporary folder
 * through ReplaceRunTest, whose run() collects every line the sink receives, so the exact report
 * text is checked alongside the files left on disk. Run cases cover a file listed as open with
 * unsaved changes, a replacement the file's encoding cannot hold, and a folder without write
 * permission.
 */
#include "search/core/files_replace.h"

#include "platform/files/file_paths.h"
#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace cm {
namespace {

// Defaults to case-sensitive, not whole words, with regex left as FilesSearchOptions sets it.
FilesSearchOptions opts(const char* text, const char* replace, bool matchCase = true, bool whole = false) {
    FilesSearchOptions o;
    o.text = QString::fromUtf8(text);
    o.replaceText = QString::fromUtf8(replace);
    o.matchCase = matchCase;
    o.wholeWords = whole;
    return o;
}

// Each case keeps the input's break style and whether it ends with a break; the fourth and fifth
// inputs start with byte-order marks that must survive, and the fifth needs explicit lengths
// because it holds NULs.
TEST(ReplaceInBytes, KeepsEncodingLineBreaksAndFinalBreak) {
    struct Case {
        QByteArray before;
        const char* search;
        const char* replace;
        QByteArray after;
    } cases[] = {
        {"old\r\nx old\r\nend", "old", "new", "new\r\nx new\r\nend"},
        {"a old\rb\rold", "old", "né", "a né\rb\rné"},
        {"caf\xe9 old\n", "old", "\xc3\xa9t\xc3\xa9", "caf\xe9 \xe9t\xe9\n"}, // ANSI stays ANSI
        {"\xEF\xBB\xBFold\n", "old", "new", "\xEF\xBB\xBFnew\n"},
        {QByteArray("\xFE\xFF\0o\0l\0d\0\n", 10), "old", "ne", QByteArray("\xFE\xFF\0n\0e\0\n", 8)},
        {"mixed\nold\r\nold\r", "old", "x", "mixed\nx\r\nx\r"},
    };
    for (const Case& c : cases) {
        FilesMatcher m(opts(c.search, c.replace));
        const auto r = replaceInBytes(c.before, m);
        ASSERT_TRUE(r) << c.before.toHex().constData();
        EXPECT_TRUE(r->encodable);
        EXPECT_EQ(r->newBytes, c.after) << c.before.toHex().constData();
    }
}

TEST(ReplaceInBytes, RefusesBinaryAndUnencodableText) {
    FilesMatcher m(opts("a", "b"));
    // A buffer with a run of NULs is refused outright, giving nullopt.
    EXPECT_FALSE(replaceInBytes(QByteArray("a\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0a", 33), m));
    // The ANSI file cannot hold this replacement, so a result exists but encodable is false.
    FilesMatcher cjk(opts("x", "\xe4\xb8\xad"));
    const auto r = replaceInBytes("caf\xe9 x\n", cjk);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->encodable);
}

TEST(ReplaceInBytes, WholeWordsUseTheEditorsWordRule) {
    // Caseless and whole-word: "scat" and "cat_x" stay because a word character touches the match,
    // while "Cat" is replaced; 2 replacements.
    FilesMatcher m(opts("cat", "dog", false, true));
    const auto r = replaceInBytes("cat, scat; cat_x Cat\n", m);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->newBytes, QByteArray("dog, scat; cat_x dog\n"));
    EXPECT_EQ(r->replacements, 2u);
}

class ReplaceRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& rel) const { return m_dir.path() + "/" + rel; }
    // The sink's first callback gathers each batch of lines, the second is ignored, and the third
    // never cancels.
    QStringList run(const ReplaceInFilesRequest& r, ReplaceRunResult* result = nullptr) {
        QStringList lines;
        FilesRunSink sink{[&](const QStringList& l) { lines += l; }, [](const QString&) {}, [] { return false; }};
        const ReplaceRunResult res = runReplaceInFiles(r, sink);
        if (result)
            *result = res;
        return lines;
    }
    QTemporaryDir m_dir;
};

TEST_F(ReplaceRunTest, ResultsAndFilesOnDisk) {
    QDir(m_dir.path()).mkpath("sub");
    test::writeBytes(path("a.txt"), "aaa\nb\naa aa");
    test::writeBytes(path("same.txt"), "nothing\n");
    test::writeBytes(path("sub/c.txt"), "aa\n");
    ::chmod(qPrintable(path("a.txt")), 0640);
    const auto sameBefore = QFileInfo(path("same.txt")).lastModified();
    ReplaceInFilesRequest r;
    r.options = opts("aa", "x");
    r.directory = m_dir.path();
    // sub/c.txt is listed as open with unsaved changes, so it is reported as skipped and left
    // untouched.
    r.openModified = {normalizedPath(path("sub/c.txt"))};
    ReplaceRunResult res;
    const QString a = path("a.txt"), c = path("sub/c.txt");
    EXPECT_EQ(run(r, &res), QStringList({" ", "Replaced \"aa\" in \"" + a + "\":", a + " (0): xa", a + " (2): x x",
                                         "Replaced \"aa\" in \"" + a + "\" on 2 lines, total replacements: 3", " ",
                                         "Skipped \"" + c + "\": it is open with unsaved changes", " ",
                                         "String \"aa\" replaced on a total of 2 line(s)",
                                         "Total replacements of \"aa\": 3 time(s)"}));
    EXPECT_EQ(test::readBytes(a), QByteArray("xa\nb\nx x"));
    EXPECT_EQ(test::readBytes(c), QByteArray("aa\n"));
    // Masking with 0x7777 keeps Qt's owner, user, group and other permission bits; the expected
    // set is 0640 as seen by the file's owner.
    EXPECT_EQ(QFileInfo(a).permissions() & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    // A file without matches is not rewritten, so its modification time stays.
    EXPECT_EQ(QFileInfo(path("same.txt")).lastModified(), sameBefore);
    EXPECT_EQ(res.changedFiles, QStringList({a}));
    // No other file is left at the top level by the writing.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList({"a.txt", "same.txt"}));
}

TEST_F(ReplaceRunTest, ReplacementTheEncodingCannotHoldIsAWriteError) {
    test::writeBytes(path("ansi.txt"), "caf\xe9 x\n");
    ReplaceInFilesRequest r;
    r.options = opts("x", "\xe4\xb8\xad");
    r.directory = m_dir.path();
    const QString f = path("ansi.txt");
    // The line is still reported with its would-be text, then the write error, and the totals
    // count nothing for that file.
    EXPECT_EQ(run(r),
              QStringList({" ", "Replaced \"x\" in \"" + f + "\":", f + " (0): caf\u00e9 \u4e2d",
                           "Error: Unable to write file \"" + f + "\"", " ",
                           "String \"x\" replaced on a total of 0 line(s)", "Total replacements of \"x\": 0 time(s)"}));
    EXPECT_EQ(test::readBytes(f), QByteArray("caf\xe9 x\n"));
}

TEST_F(ReplaceRunTest, UnwritableFileGetsTheErrorLine) {
    // File permissions do not stop root, so the check would be meaningless.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes anywhere";
    QDir(m_dir.path()).mkpath("ro");
    test::writeBytes(path("ro/a.txt"), "aa\n");
    ::chmod(qPrintable(path("ro")), 0500);
    ReplaceInFilesRequest r;
    r.options = opts("aa", "x");
    r.directory = m_dir.path();
    const QStringList lines = run(r);
    ::chmod(qPrintable(path("ro")), 0700);
    EXPECT_TRUE(lines.contains("Error: Unable to write file \"" + path("ro/a.txt") + "\""));
    EXPECT_EQ(lines.last(), "Total replacements of \"aa\": 0 time(s)");
    EXPECT_EQ(test::readBytes(path("ro/a.txt")), QByteArray("aa\n"));
}

} // namespace
} // namespace cm
