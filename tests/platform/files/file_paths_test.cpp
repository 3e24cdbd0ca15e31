/*
 * Checks three path helpers on plain strings. backupFileName swaps a file's last extension for the
 * backup extension. backupAllowed refuses a backup for a file that already has that extension.
 * samePath compares paths after making them absolute and clean.
 */
#include "platform/files/file_paths.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

TEST(FilePaths, BackupNames) {
    struct Case {
        const char* path;
        const char* ext;
        const char* backup;
    };
    const Case cases[] = {
        {"/w/notes.txt", ".BAK", "/w/notes.BAK"},
        {"/w/my.dir/README", ".BAK", "/w/my.dir/README.BAK"},
        {"/w/.bashrc", ".BAK", "/w/.bashrc.BAK"},
        {"/w/archive.tar.gz", ".BAK", "/w/archive.tar.BAK"},
        {"/w/a.c", "BAK", "/w/a.BAK"},
        {"/w/a.txt", "..OLD", "/w/a.OLD"},
        {"/w/a.txt", "$$$", "/w/a.$$$"},
        {"/w/a.txt", "", "/w/a.BAK"},
        {"/w/a.txt", ".", "/w/a.BAK"},
        {"/w/a.txt", "x/y", "/w/a.BAK"},
        {"/w/..hidden", ".BAK", "/w/..hidden.BAK"},
        {"/w/trail.", ".BAK", "/w/trail.BAK"},
        {"relative name.txt", ".BAK", "relative name.BAK"},
    };
    // The table shows these rules: only the last extension is replaced; a leading dot or a dot in
    // a folder name is no extension; the backup extension gets exactly one leading dot; an empty,
    // lone-dot or slash-containing extension falls back to .BAK.
    for (const Case& c : cases)
        EXPECT_EQ(cm::backupFileName(QString::fromUtf8(c.path), QString::fromUtf8(c.ext)), QString::fromUtf8(c.backup))
            << c.path << " " << c.ext;
}

TEST(FilePaths, BackupAllowedUnlessTheFileHasTheBackupExtension) {
    // Extensions compare without regard to case or a leading dot, and a name that starts with a
    // dot has no extension.
    EXPECT_TRUE(cm::backupAllowed("/w/a.txt", ".BAK"));
    EXPECT_TRUE(cm::backupAllowed("/w/README", ".BAK"));
    EXPECT_TRUE(cm::backupAllowed("/w/.bak", ".BAK")); // a hidden name, not an extension
    EXPECT_FALSE(cm::backupAllowed("/w/a.bak", ".BAK"));
    EXPECT_FALSE(cm::backupAllowed("/w/a.BAK", "bak"));
    EXPECT_FALSE(cm::backupAllowed("/w/x.old", "OLD"));
}

TEST(FilePaths, SamePathIsAbsoluteCleanAndCaseSensitive) {
    const QString cwd = QDir::currentPath();
    // Relative paths resolve against the current folder, and .., . and doubled slashes are
    // removed. Letter case still matters, and two empty paths count as equal.
    EXPECT_TRUE(cm::samePath("/a/b/../c.txt", "/a/c.txt"));
    EXPECT_TRUE(cm::samePath("/a//c.txt", "/a/./c.txt"));
    EXPECT_TRUE(cm::samePath("rel.txt", cwd + "/rel.txt"));
    EXPECT_FALSE(cm::samePath("/a/C.txt", "/a/c.txt"));
    EXPECT_FALSE(cm::samePath("/a/c.txt", ""));
    EXPECT_TRUE(cm::samePath("", ""));
}

} // namespace
