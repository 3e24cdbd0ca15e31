/*
 * Checks gitignore-style matching in two ways. A table of pattern and path pairs goes straight to
 * ignoreGlobMatch. A fixture builds a small repository with a .git folder, .git/info/exclude, a
 * top-level and a nested .gitignore, hidden files and nested folders, then walks it with
 * RecurseDir and skipIgnored on. The results are compared with a fixed list and, when ripgrep is
 * installed, with what "rg --files" lists for the same folders. A last test shows the walker lists
 * every file by default, and that with no repository, skipping ignored files drops only hidden
 * entries.
 */
#include "search/core/ignore_rules.h"
#include "search/core/recurse_dir.h"

#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace cm {
namespace {

TEST(IgnoreGlob, GitPatternForms) {
    struct Case {
        const char* pattern;
        const char* path;
        bool match;
    } cases[] = {
        {"*.o", "a.o", true},
        {"*.o", "dir/a.o", false}, // "*" stops at "/"
        {"a?c", "abc", true},
        {"a?c", "a/c", false},
        {"**/gen", "gen", true},
        {"**/gen", "x/y/gen", true},
        {"lib/**", "lib/x/y.c", true},
        {"lib/**", "lib", false},
        {"a/**/b", "a/b", true},
        {"a/**/b", "a/x/y/b", true},
        {"[ab].txt", "b.txt", true},
        {"[!ab].txt", "a.txt", false},
        {"[a-c]x", "cx", true},
        {"\\#hash", "#hash", true},
        {"x[", "x[", true}, // an unclosed class is a plain "["
    };
    // Lengths are passed with qstrlen, so the matcher works on explicit byte ranges.
    for (const Case& c : cases)
        EXPECT_EQ(ignoreGlobMatch(c.pattern, qstrlen(c.pattern), c.path, qstrlen(c.path)), c.match)
            << c.pattern << " " << c.path;
}

class IgnoreWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        const char* files[] = {"a.c",
                               "a.o",
                               "keep.o",
                               "top.txt",
                               "x.log",
                               ".hidden.c",
                               ".hdir/f.c",
                               "build/out.c",
                               "src/top.txt",
                               "src/b.c",
                               "src/c.o",
                               "src/t.tmp",
                               "src/important.tmp",
                               "src/deep/e.tmp",
                               "src/deep/f.c",
                               "src/gen/g.c",
                               "docs/a.md",
                               "docs/README.md",
                               "docs/notes.txt",
                               "lib/x/y.c",
                               "a.txt",
                               "c.txt",
                               "#hash",
                               ".git/HEAD"};
        // Parent folders are created first, because writeBytes writes into an existing folder;
        // every file holds "x\n".
        for (const char* f : files) {
            QDir().mkpath(QFileInfo(path(f)).absolutePath());
            ASSERT_TRUE(test::writeBytes(path(f), "x\n"));
        }
        QDir().mkpath(path(".git/info"));
        test::writeBytes(path(".git/info/exclude"), "# local\n*.log\n");
        // The root rules cover a folder-only pattern ("build/") and a re-included file (keep.o).
        // "/top.txt" is anchored, so src/top.txt is kept. README.md is re-included under docs. The
        // rules also cover "**" forms, a bracket class, and an escaped "#" that would otherwise
        // start a comment.
        test::writeBytes(path(".gitignore"),
                         "build/\n*.o\n!keep.o\n/top.txt\ndocs/*.md\n!docs/README.md\n"
                         "**/gen/\nlib/**\n[ab].txt\n\\#hash\n");
        // These rules apply only under src. "*.tmp" also drops src/deep/e.tmp, and
        // "!important.tmp" brings that one file back.
        test::writeBytes(path("src/.gitignore"), "*.tmp\n!important.tmp\n");
    }
    QString path(const QString& rel) const { return m_dir.path() + "/" + rel; }
    // Paths come back relative to the starting folder and sorted, so comparisons ignore the walk
    // order.
    QStringList walk(const QString& dir) const {
        QStringList found;
        RecurseDir w;
        w.directory = dir;
        w.skipIgnored = true;
        w.onFileFound = [&](const QString& f) { found << QDir(dir).relativeFilePath(f); };
        w.execute();
        found.sort();
        return found;
    }
    // The same question put to ripgrep, with no user-wide ignore files.
    QStringList ripgrepFiles(const QString& dir) const {
        // HOME and XDG_CONFIG_HOME point at the temporary folder and RIPGREP_CONFIG_PATH is
        // removed, so no user-wide ignore file or ripgrep config affects the list. cleanPath puts
        // the output paths into the same form as the walk's.
        QProcess rg;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_dir.path());
        env.insert("XDG_CONFIG_HOME", m_dir.path());
        env.remove("RIPGREP_CONFIG_PATH");
        rg.setProcessEnvironment(env);
        rg.setWorkingDirectory(dir);
        rg.start(QStandardPaths::findExecutable("rg"), {"--files"});
        rg.waitForFinished();
        QStringList files = QString::fromUtf8(rg.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        for (QString& f : files)
            f = QDir::cleanPath(f);
        files.sort();
        return files;
    }
    QTemporaryDir m_dir;
};

TEST_F(IgnoreWalkTest, LeavesOutWhatTheRepositoryIgnores) {
    const QStringList expected = {"a.c",     "c.txt",        "docs/README.md",    "docs/notes.txt", "keep.o",
                                  "src/b.c", "src/deep/f.c", "src/important.tmp", "src/top.txt"};
    EXPECT_EQ(walk(m_dir.path()), expected);
    // From a folder inside: the rules above it still apply.
    EXPECT_EQ(walk(path("src")), QStringList({"b.c", "deep/f.c", "important.tmp", "top.txt"}));
    if (QStandardPaths::findExecutable("rg").isEmpty())
        GTEST_SKIP() << "rg not installed: compared with the expected list only";
    EXPECT_EQ(walk(m_dir.path()), ripgrepFiles(m_dir.path()));
    EXPECT_EQ(walk(path("src")), ripgrepFiles(path("src")));
}

TEST_F(IgnoreWalkTest, OffByDefaultAndWithoutARepositoryOnlyHiddenEntriesGo) {
    RecurseDir w;
    w.directory = m_dir.path();
    int files = 0;
    w.onFileFound = [&](const QString&) { ++files; };
    w.execute();
    // The count is the 24 fixture files plus .git/info/exclude and the two .gitignore files.
    EXPECT_EQ(files, 27); // every file, hidden ones and those in .git included
    // Once .git is gone, the .gitignore files no longer drop a.o or build/out.c, but .hidden.c is
    // still left out.
    QDir(path(".git")).removeRecursively();
    const QStringList all = walk(m_dir.path());
    EXPECT_TRUE(all.contains("a.o"));
    EXPECT_TRUE(all.contains("build/out.c"));
    EXPECT_FALSE(all.contains(".hidden.c"));
}

} // namespace
} // namespace cm
