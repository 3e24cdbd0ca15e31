/*
 * Checks the file-mask matcher against a table, then walks a temporary tree with RecurseDir. The
 * fixture puts text files at three folder depths and adds a folder link that loops back to the
 * root, a file link and a FIFO. The walk helper sets the mask and recursion and records paths
 * relative to the root. It passes the walker to a per-file callback so a test can abort, checks
 * that onEnd always ran, and hands back execute()'s result.
 */
#include "search/core/recurse_dir.h"

#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace cm {
namespace {

// "*.*" also matches a name without a dot, such as README, and "notes.*" matches bare "notes". An
// empty mask matches anything. Case is ignored for non-ASCII letters too (Ä and ä). "[x]" is
// matched literally, not as a character class.
TEST(FileMask, WildcardsWithoutRegardToCase) {
    struct Case {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {
        {"a.txt", "*.*", true},        {"README", "*.*", true},
        {"a.TXT", "*.txt", true},      {"a.txt.bak", "*.txt", false},
        {"ab.c", "?b.c", true},        {"b.c", "?b.c", false},
        {"Makefile", "make*", true},   {"notes", "notes.*", true},
        {"notes.md", "notes.*", true}, {"x", "", true},
        {"aaaaab", "*a*a*b", true},    {"aaaaac", "*a*a*b", false},
        {"Ä.cpp", "ä.CPP", true},      {"a.cpp", "*.h", false},
        {"[x].h", "[x].h", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchesFileMask(QString::fromUtf8(c.name), QString::fromUtf8(c.mask)), c.match)
            << c.name << " " << c.mask;
}

class WalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QDir root(m_dir.path());
        root.mkpath("docs/deep");
        root.mkpath("src");
        test::writeBytes(path("b.txt"), "b");
        test::writeBytes(path("a.TXT"), "a");
        test::writeBytes(path("c.cpp"), "c");
        test::writeBytes(path("docs/d.txt"), "d");
        test::writeBytes(path("docs/deep/e.txt"), "e");
        test::writeBytes(path("src/f.txt"), "f");
        // Links to a folder (a loop) and to a file are never followed; a FIFO is no regular file.
        ::symlink(qPrintable(m_dir.path()), qPrintable(path("docs/loop")));
        ::symlink(qPrintable(path("b.txt")), qPrintable(path("link.txt")));
        ::mkfifo(qPrintable(path("pipe.txt")), 0600);
    }
    QString path(const QString& rel) const { return m_dir.path() + "/" + rel; }
    // mid(size + 1) strips the root path and its slash from each found path.
    QStringList walk(const QString& mask, bool subDirs, bool* complete = nullptr,
                     std::function<void(RecurseDir&, const QString&)> onFile = {}) {
        RecurseDir w;
        w.directory = m_dir.path();
        w.mask = mask;
        w.recurseSubDirs = subDirs;
        QStringList found;
        bool ended = false;
        w.onFileFound = [&](const QString& f) {
            found << f.mid(m_dir.path().size() + 1);
            if (onFile)
                onFile(w, f);
        };
        w.onEnd = [&] { ended = true; };
        const bool ok = w.execute();
        EXPECT_TRUE(ended);
        if (complete)
            *complete = ok;
        return found;
    }
    QTemporaryDir m_dir;
};

// link.txt and pipe.txt fit "*.txt" but are not listed, and docs/loop is never entered. Root files
// come before files in subfolders. docs and src are entered though their names do not fit the
// mask.
TEST_F(WalkTest, RegularFilesInNameOrderSubfoldersAlwaysEntered) {
    EXPECT_EQ(walk("*.txt", true), QStringList({"a.TXT", "b.txt", "docs/d.txt", "docs/deep/e.txt", "src/f.txt"}));
    EXPECT_EQ(walk("*.*", false), QStringList({"a.TXT", "b.txt", "c.cpp"}));
}

// Aborting inside the callback for b.txt means no later file is reported, and execute() returns
// false.
TEST_F(WalkTest, AbortStopsBeforeTheNextEntry) {
    bool complete = true;
    const QStringList found = walk("*.*", true, &complete, [](RecurseDir& w, const QString& f) {
        if (f.endsWith("b.txt"))
            w.abort();
    });
    EXPECT_FALSE(complete);
    EXPECT_EQ(found, QStringList({"a.TXT", "b.txt"}));
}

// A folder that does not exist counts as a finished walk: execute() returns true with no files.
TEST_F(WalkTest, MissingFolderYieldsNothing) {
    RecurseDir w;
    w.directory = path("nope");
    int files = 0;
    w.onFileFound = [&](const QString&) { ++files; };
    EXPECT_TRUE(w.execute());
    EXPECT_EQ(files, 0);
}

} // namespace
} // namespace cm
