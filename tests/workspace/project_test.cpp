/*
 * Tests Project, which loads a .prj file into its file list, opened list, Directory value and
 * group names, and saves it back with CRLF line ends. Saving rewrites the Files and Opened
 * sections at the end of the text and leaves every other line in its order; groups and the
 * directory can also be edited on a Project that was never loaded.
 */
#include "workspace/core/project.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace cm;

namespace {
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

TEST(Project, LoadSaveMovesFilesAndOpenedToTheEnd) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.prj"));
    // Section names match regardless of case ("[files]"), blank lines inside a list are skipped,
    // and "Directory=" with nothing after it reads as an empty string.
    writeAll(path, "intro\n[files]\n/a\n\n/b\n[Opened]\n/a\n[Project]\nDirectory=\n[Groups]\nDocs\n[Docs]\n/d\n");
    Project p;
    ASSERT_EQ(p.load(path), Project::LoadResult::Ok);
    EXPECT_TRUE(p.isOpen());
    EXPECT_EQ(p.files(), (QStringList{"/a", "/b"}));
    EXPECT_EQ(p.openedFiles(), QStringList{"/a"});
    EXPECT_EQ(p.directory(), QString());
    EXPECT_EQ(p.groups(), QStringList{"Docs"});

    // Case differences are other files to this file system.
    EXPECT_EQ(p.addFiles({"/a", "/A", "/c", ""}), 2);
    // The second argument is the opened list; an empty one still writes a bare "[Opened]" header.
    ASSERT_TRUE(p.saveTo(path, {}));
    EXPECT_EQ(readAll(path),
              "intro\r\n[Project]\r\nDirectory=\r\n[Groups]\r\nDocs\r\n[Docs]\r\n/d\r\n"
              "[Files]\r\n/a\r\n/b\r\n/A\r\n/c\r\n[Opened]\r\n");

    // With every file removed, the save below drops the Files section entirely while Opened is
    // written with the given order kept.
    p.removeFiles({"/a", "/b", "/A", "/c"});
    ASSERT_TRUE(p.saveTo(path, {"/back", "/front"}));
    EXPECT_EQ(readAll(path),
              "intro\r\n[Project]\r\nDirectory=\r\n[Groups]\r\nDocs\r\n[Docs]\r\n/d\r\n"
              "[Opened]\r\n/back\r\n/front\r\n");
    p.close();
    EXPECT_FALSE(p.isOpen());
    // An absent file yields Missing, which is distinct from Ok.
    EXPECT_EQ(p.load(dir.filePath(QStringLiteral("none.prj"))), Project::LoadResult::Missing);
}

TEST(Project, GroupsAndDirectory) {
    Project p;
    EXPECT_TRUE(p.addGroup(QStringLiteral("Docs")));
    EXPECT_TRUE(p.addGroup(QStringLiteral("Src")));
    // Rejected names: any case-insensitive match of an existing group or of Files, Opened, Project
    // or Groups, and the empty name.
    for (const char* bad : {"docs", "FILES", "opened", "Project", "Groups", ""})
        EXPECT_FALSE(p.addGroup(QString::fromLatin1(bad))) << bad;
    // Every rewritten section moves to the end.
    EXPECT_EQ(p.text().lines(), (QStringList{"[Docs]", "[Groups]", "Docs", "Src", "[Src]"}));

    p.setGroupFiles(QStringLiteral("Docs"), {"/x", "/y"});
    // Fails because "SRC" equals the existing Src ignoring case; the third argument is the file
    // list for the renamed group.
    EXPECT_FALSE(p.renameGroup(QStringLiteral("Docs"), QStringLiteral("SRC"), {"/x"}));
    ASSERT_TRUE(p.renameGroup(QStringLiteral("Docs"), QStringLiteral("Papers"), {"/x", "/y"}));
    EXPECT_EQ(p.groups(), (QStringList{"Papers", "Src"}));
    EXPECT_EQ(p.groupFiles(QStringLiteral("Papers")), (QStringList{"/x", "/y"}));
    p.deleteGroup(QStringLiteral("Src"));
    // Deleting Src removes its section and its name, and the rewritten [Groups] moves to the end
    // once more.
    EXPECT_EQ(p.text().lines(), (QStringList{"[Papers]", "/x", "/y", "[Groups]", "Papers"}));

    // "Files" in the dialog is the project's own list.
    p.setGroupFiles(QStringLiteral("Files"), {"/f"});
    EXPECT_EQ(p.files(), QStringList{"/f"});
    // The directory is stored as given, spaces included.
    p.setDirectory(QStringLiteral(" /home/me "));
    EXPECT_EQ(p.directory(), QStringLiteral(" /home/me "));
}
