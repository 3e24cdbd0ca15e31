/*
 * Tests mask parsing and joining, case-insensitive glob matching, the walk up to the nearest
 * existing folder, and the IniFile round trip of FileListSettings.
 */
#include "utilities/core/file_masks.h"
#include "platform/storage/ini_file.h"
#include "utilities/core/file_list_settings.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cm;

TEST(FileMasks, ParseAndJoin) {
    // Parsing trims each mask and drops empty parts; blank text gives the single mask *.*.
    EXPECT_EQ(parseFileMasks(QStringLiteral(" *.txt ; *.pas ;;")), (QStringList{"*.txt", "*.pas"}));
    EXPECT_EQ(joinFileMasks(parseFileMasks(QStringLiteral(" *.txt ; *.pas "))), QStringLiteral("*.txt;*.pas"));
    EXPECT_EQ(parseFileMasks(QStringLiteral("  ")), QStringList{"*.*"});
}

TEST(FileMasks, GlobsIgnoringCase) {
    struct Case {
        const char* name;
        const char* mask;
        bool match;
    };
    // *.* also matches names without a dot. A match must cover the whole name, so a.txt.bak fails
    // *.txt and abc fails a?. A ? needs exactly one character, and an empty mask matches nothing.
    const Case cases[] = {
        {"readme", "*.*", true},
        {"readme", "*", true},
        {"readme.txt", "*.TXT", true},
        {"a.txt.txt", "*.txt", true},
        {"a.txt.bak", "*.txt", false},
        {"abcxd.txt", "a*c*.txt", true},
        {"b", "?", true},
        {"bc", "?", false},
        {"ab", "a?", true},
        {"a", "a?", false},
        {"abc", "a?", false},
        {"Makefile", "makefile", true},
        {"x.cpp", "*.c", false},
        {"x.c", "*.c", true},
        {"", "?", false},
        {"aXbXc", "a*b*c", true},
        {"ab", "a**b", true},
        {"a.b", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchFileMask(QLatin1String(c.name), QLatin1String(c.mask)), c.match) << c.name << " " << c.mask;
    // matchFileMasks is true when any mask in the list matches.
    EXPECT_TRUE(matchFileMasks(QStringLiteral("x.pas"), {QStringLiteral("*.txt"), QStringLiteral("*.pas")}));
    EXPECT_FALSE(matchFileMasks(QStringLiteral("x.c"), {QStringLiteral("*.txt"), QStringLiteral("*.pas")}));
}

TEST(FileMasks, NearestExistingFolder) {
    QTemporaryDir dir;
    const QString root = QDir(dir.path()).canonicalPath();
    QDir(root).mkpath(QStringLiteral("a/b"));
    QFile f(root + QStringLiteral("/a/file.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_EQ(nearestExistingFolder(root + QStringLiteral("/a/b")), root + QStringLiteral("/a/b"));
    // Missing levels and a trailing slash are stepped back to a, and a file path gives the folder
    // that holds it.
    EXPECT_EQ(nearestExistingFolder(root + QStringLiteral("/a/gone/deeper/")), root + QStringLiteral("/a"));
    EXPECT_EQ(nearestExistingFolder(root + QStringLiteral("/a/file.txt")), root + QStringLiteral("/a"));
    // Relative or empty paths give an empty result, while a missing top-level folder falls back to
    // the root.
    EXPECT_EQ(nearestExistingFolder(QStringLiteral("relative/path")), QString());
    EXPECT_EQ(nearestExistingFolder(QString()), QString());
    EXPECT_EQ(nearestExistingFolder(QStringLiteral("/no-such-folder-here")), QStringLiteral("/"));
}

TEST(FileListSettings, RoundTripByValueNames) {
    FileListSettings s;
    s.fileMask = QStringLiteral("*.txt;*.pas");
    s.sortType = FileSortType::Date;
    s.sortOrder = FileSortOrder::Descending;
    s.path = QStringLiteral("/home/u/src");
    s.filterText = QStringLiteral("*.txt; *.pas");
    IniFile ini;
    saveFileListSettings(s, ini);
    // Sort type and order are stored under their value names, such as so_Date, in the
    // Edit_Template section.
    EXPECT_EQ(ini.readString(QStringLiteral("Edit_Template"), QStringLiteral("FileList_FileSortType")),
              QStringLiteral("so_Date"));
    EXPECT_EQ(ini.readString(QStringLiteral("Edit_Template"), QStringLiteral("FileList_FileSortOrder")),
              QStringLiteral("so_Descending"));
    // The filter box text is kept verbatim in Settings, spaces included, separately from the
    // parsed fileMask.
    EXPECT_EQ(ini.readString(QStringLiteral("Settings"), QStringLiteral("FilterCombo_Text")), s.filterText);
    FileListSettings back;
    loadFileListSettings(back, IniFile::fromText(ini.toText()));
    EXPECT_EQ(back, s);
    // A path with a line break is not written.
    FileListSettings bad;
    bad.path = QStringLiteral("/tmp/a\nb");
    IniFile ini2;
    saveFileListSettings(bad, ini2);
    EXPECT_FALSE(ini2.hasKey(QStringLiteral("Edit_Template"), QStringLiteral("FileList_Path")));
}
