/*
 * Tests the list that remembers, per file path, a caret, a read-only flag and bookmark triples,
 * and saves them as three text lines per path. record adds or updates entries, save and load carry
 * them through a file, lookup returns a RestoredPosition filtered by the remember settings, and
 * clampTo fits that result to a document's size. Loading keeps whatever part of a damaged record
 * still parses.
 */
#include "platform/documents/position_list.h"
#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using cm::test::readBytes;

TEST(PositionList, WritesTheThreeLineRecords) {
    QTemporaryDir dir;
    cm::PositionList list;
    list.record("/src/notes.txt", 12, 5, false, {{3, 40, 1}});
    list.record("/src/ro é.txt", 1, 1, true, {});
    list.record("/src/notes.txt", 120, 7, false, {{1, 10, 2}, {5, 99, 1}}); // updated in place
    list.record("/src/evil\r\ninjected", 1, 1, false, {});                  // never written
    list.setRememberCaret(false);
    list.setRememberBookmarks(false);
    list.record("/src/off.txt", 50, 9, true, {{1, 2, 3}});
    const QString path = dir.filePath("Position.dat");
    QString error;
    ASSERT_TRUE(list.save(path, &error)) << error.toStdString();
    // Each record is the path, then "line column readonly", then a bookmark count followed by its
    // triples, each line ending in CR LF and the path in UTF-8. With both remember settings off,
    // off.txt keeps its read-only 1, but its caret is written as 1 1 and its bookmark line is left
    // empty instead of "0".
    EXPECT_EQ(readBytes(path), QByteArray("/src/notes.txt\r\n120 7 0\r\n2 1 10 2 5 99 1\r\n"
                                          "/src/ro \xC3\xA9.txt\r\n1 1 1\r\n0\r\n"
                                          "/src/off.txt\r\n1 1 1\r\n\r\n"));

    cm::PositionList again;
    again.load(path);
    EXPECT_EQ(again.lines(), list.lines());
    // Lookup matches the path once "./" is dropped but stays case-sensitive, as the NOTES line
    // shows.
    const auto notes = again.lookup("/src/./notes.txt");
    ASSERT_TRUE(notes.has_value());
    EXPECT_EQ(notes->caretLine, 120);
    EXPECT_EQ(notes->caretColumn, 7);
    EXPECT_EQ(notes->readOnly, false);
    EXPECT_EQ(notes->bookmarks, (QList<cm::Bookmark>{{1, 10, 2}, {5, 99, 1}}));
    EXPECT_EQ(again.lookup("/src/ro é.txt")->readOnly, true);
    EXPECT_FALSE(again.lookup("/src/NOTES.txt").has_value());
    EXPECT_FALSE(again.lookup("/src/evil\r\ninjected").has_value());
}

TEST(PositionList, ReadsAnyLineEndAndOlderFiles) {
    EXPECT_EQ(cm::splitDataFileLines("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
    // A terminator at the very end adds no empty line, while the blank line between two
    // terminators is kept.
    EXPECT_EQ(cm::splitDataFileLines("a\r\n\r\n"), (QStringList{"a", ""}));
    EXPECT_EQ(cm::splitDataFileLines("/caf\xE9\n"), QStringList{"/caf\u00E9"}); // ANSI when not UTF-8
    EXPECT_TRUE(cm::splitDataFileLines("").isEmpty());
}

TEST(PositionList, DamagedRecordsRestoreWhatParses) {
    cm::PositionList list;
    QTemporaryDir dir;
    const QString path = dir.filePath("Position.dat");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "/a\n7 x 1\n1 0 1 1\n"          // bad column: no caret, nothing after
        "/b\n3 4\n3 1 5 1 2 nine 1\n"   // no read-only digit: caret only
        "/c\n2 2 0\n3 1 5 1 2 nine 1\n" // bookmarks stop at the damage
        "/d\n9 9 0");                   // list ends early
    f.close();
    // Every path is kept even when the numbers after it fail to parse; only the fields that parsed
    // are filled.
    list.load(path);

    const auto a = list.lookup("/a");
    ASSERT_TRUE(a.has_value());
    EXPECT_FALSE(a->caretLine.has_value());
    EXPECT_TRUE(a->bookmarks.isEmpty());
    const auto b = list.lookup("/b");
    EXPECT_EQ(b->caretLine, 3);
    EXPECT_FALSE(b->readOnly.has_value());
    EXPECT_TRUE(b->bookmarks.isEmpty());
    const auto c = list.lookup("/c");
    EXPECT_EQ(c->bookmarks, (QList<cm::Bookmark>{{1, 5, 1}}));
    const auto d = list.lookup("/d");
    EXPECT_EQ(d->caretLine, 9);
    EXPECT_TRUE(d->bookmarks.isEmpty());

    // Recording where the list ends early appends the missing lines.
    list.record("/d", 1, 2, false, {});
    EXPECT_EQ(list.lines().mid(list.lines().size() - 3), (QStringList{"/d", "1 2 0", "0"}));
}

TEST(PositionList, RememberSettingsGovernRestoring) {
    cm::PositionList list;
    list.record("/f", 5, 6, true, {{2, 3, 4}});
    list.setRememberCaret(false);
    // Turning caret remembering off hides both the caret and the read-only flag in lookup but
    // keeps the stored values, which come back once it is turned on again.
    auto r = list.lookup("/f");
    EXPECT_FALSE(r->caretLine.has_value());
    EXPECT_FALSE(r->readOnly.has_value());
    EXPECT_EQ(r->bookmarks.size(), 1);
    list.setRememberCaret(true);
    list.setRememberBookmarks(false);
    r = list.lookup("/f");
    EXPECT_EQ(r->caretLine, 5);
    EXPECT_TRUE(r->bookmarks.isEmpty());
}

TEST(PositionList, ClampsToTheDocument) {
    cm::RestoredPosition p;
    p.caretLine = 500;
    p.caretColumn = 80;
    p.bookmarks = {{1, -4, 0}, {12, 2, 2}, {3, 2, 99}};
    p.clampTo(10, [](int line) { return line * 2; });
    EXPECT_EQ(p.caretLine, 10);
    EXPECT_EQ(p.caretColumn, 21);
    EXPECT_EQ(p.bookmarks, (QList<cm::Bookmark>{{1, 1, 1}, {3, 2, 5}}));
}

TEST(PositionList, ClearDeletesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Position.dat");
    cm::PositionList list;
    list.record("/x", 1, 1, false, {});
    ASSERT_TRUE(list.save(path));
    EXPECT_TRUE(list.clearFile(path));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(list.clearFile(path)); // nothing to delete is fine

    ASSERT_TRUE(QDir(dir.path()).mkdir("Folder.dat"));
    list.record("/x", 1, 1, false, {});
    // When the path names a directory, clearFile reports failure and leaves the list as it was.
    EXPECT_FALSE(list.clearFile(dir.filePath("Folder.dat")));
    EXPECT_FALSE(list.isEmpty());
}

} // namespace
