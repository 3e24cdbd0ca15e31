/*
 * Tests Favorites, which reads path entries from the [Favorites] section of a data file and
 * rewrites that file as soon as an entry is added or removed. Each test writes raw bytes with the
 * local helpers, builds a Favorites on that path, then compares entries() or the exact bytes on
 * disk.
 */
#include "workspace/core/favorites.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace cm;

namespace {
// A file that cannot be opened reads as an empty array, so a missing file compares equal to empty
// contents.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// ASSERT_TRUE in a void helper only returns from the helper, so a failed open lets the calling
// test continue with nothing written.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

TEST(Favorites, ReadsPathsSplitAtTheLastEquals) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Favorites.dat"));
    // Only lines under [Favorites] count, each cut at its last '=': "/c/d=e=*" yields "/c/d=e", a
    // line with no '=' is kept whole, and the blank line gives no entry.
    writeAll(path, "[Other]\r\nx=1\r\n[Favorites]\r\n/a/b.txt=!\r\n/c/d=e=*\r\n\r\n/no marker\r\n");
    Favorites f(path);
    EXPECT_EQ(f.entries(), (QStringList{"/a/b.txt", "/c/d=e", "/no marker"}));
    // A missing file gives an empty list rather than failing.
    EXPECT_TRUE(Favorites(dir.filePath(QStringLiteral("none.dat"))).entries().isEmpty());
}

TEST(Favorites, AddAndRemoveWriteAtOnceLeavingOtherLinesAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Favorites.dat"));
    writeAll(path, "; mine\r\n[Favorites]\r\n/a=!\r\n/c/d=e=*\r\n");
    Favorites f(path);
    const QString longPath = QStringLiteral("/") + QString(300, QLatin1Char('x'));
    // The 300-character path checks that entries have no length cap; the flag picks the marker
    // after the last '=', "!" for false and "*" for true, as the bytes checked below show.
    EXPECT_TRUE(f.add(longPath, false));
    EXPECT_TRUE(f.add(QStringLiteral("/dir=x"), true));
    // Adding a path already listed returns false and appends nothing.
    EXPECT_FALSE(f.add(QStringLiteral("/a"), false));
    EXPECT_EQ(readAll(path),
              "; mine\r\n[Favorites]\r\n/a=!\r\n/c/d=e=*\r\n" + longPath.toUtf8() + "=!\r\n/dir=x=*\r\n");
    // Lines not touched keep their bytes, even when they are not UTF-8.
    writeAll(path, "[Favorites]\r\n/caf\xE9=!\r\n");
    Favorites g(path);
    EXPECT_TRUE(g.add(QStringLiteral("/new"), false));
    EXPECT_EQ(readAll(path), "[Favorites]\r\n/caf\xE9=!\r\n/new=!\r\n");
    // Puts back the bytes f itself wrote, so reloading from the path after f's removals compares
    // against f's own state.
    writeAll(path, "; mine\r\n[Favorites]\r\n/a=!\r\n/c/d=e=*\r\n" + longPath.toUtf8() + "=!\r\n/dir=x=*\r\n");

    // Removal matches the part before the last '=', so this drops the "/c/d=e=*" line.
    f.remove(QStringLiteral("/c/d=e"));
    f.remove(QStringLiteral("/a"));
    EXPECT_EQ(f.entries(), (QStringList{longPath, "/dir=x"}));
    // A fresh load agreeing with f shows each remove was written straight to disk.
    EXPECT_EQ(Favorites(path).entries(), f.entries());
}
