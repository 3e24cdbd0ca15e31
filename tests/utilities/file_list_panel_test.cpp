/*
 * Exercises FileListPanel on real files in temporary folders: mask filtering, sorting, live
 * updates, renaming, falling back from a vanished stored path, opening files with Return,
 * relisting, and keeping the view steady while a folder changes. The panel's QFileSystemModel
 * fills in asynchronously, so every check on listed names goes through listed(), which polls the
 * proxy model. Paths are canonicalised first so they compare equal to what the panel reports.
 */
#include "utilities/ui/file_list_panel.h"
#include "utilities/ui/file_list_model.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace cm;

namespace {

void touch(const QString& path, const QByteArray& data = "x") {
    QFile f(path);
    // ASSERT_TRUE returns only from this helper, so a failed open skips the write but lets the
    // calling test go on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The names listed under a folder, in the tree's order, after waiting for the model.
QStringList listed(FileListPanel& panel, const QString& folder, int expected = -1) {
    QElapsedTimer t;
    t.start();
    QStringList names;
    // Events are pumped so the model can load. With expected at -1 the loop waits for any rows,
    // otherwise for exactly that many; it gives up after 2 seconds and returns whatever is listed
    // by then.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const QModelIndex parent = panel.proxy()->mapFromSource(panel.fileSystem()->index(folder));
        names.clear();
        for (int r = 0; r < panel.proxy()->rowCount(parent); ++r)
            names << panel.proxy()->index(r, 0, parent).data().toString();
    } while ((expected < 0 ? names.isEmpty() : names.size() != expected) && t.elapsed() < 2000);
    return names;
}

} // namespace

TEST(FileListPanel, MasksSortAndLiveRefresh) {
    QTemporaryDir dir;
    const QString root = QDir(dir.path()).canonicalPath();
    QDir(root).mkdir(QStringLiteral("sub"));
    touch(root + QStringLiteral("/b.txt"), "12345");
    touch(root + QStringLiteral("/a.TXT"), "1");
    touch(root + QStringLiteral("/c.pas"), "123");
    touch(root + QStringLiteral("/.hidden.txt"));
    FileListPanel panel;
    FileListSettings s;
    s.path = root;
    panel.applySettings(s);
    EXPECT_EQ(panel.path(), root);
    // Folders come before files, names sort ignoring case, and .hidden.txt is not listed.
    EXPECT_EQ(listed(panel, root, 4), (QStringList{"sub", "a.TXT", "b.txt", "c.pas"}));
    // The mask text is trimmed, the empty part after ; is dropped, and *.txt also matches a.TXT.
    panel.filterCombo()->setEditText(QStringLiteral(" *.txt ; "));
    EXPECT_EQ(listed(panel, root, 3), (QStringList{"sub", "a.TXT", "b.txt"}));
    EXPECT_EQ(panel.settings().fileMask, QStringLiteral("*.txt"));
    panel.filterCombo()->setEditText(QStringLiteral("*.*"));
    panel.proxy()->setSort(FileSortType::Size, FileSortOrder::Descending);
    // By size descending the files are b.txt at 5 bytes, c.pas at 3 and a.TXT at 1, with the
    // folder still first.
    EXPECT_EQ(listed(panel, root, 4), (QStringList{"sub", "b.txt", "c.pas", "a.TXT"}));
    panel.proxy()->setSort(FileSortType::Name, FileSortOrder::Ascending);
    // A new file in the listed folder shows without any action.
    touch(root + QStringLiteral("/n.txt"));
    EXPECT_TRUE(listed(panel, root, 5).contains(QStringLiteral("n.txt")));
}

TEST(FileListPanel, RenameRefusesATakenName) {
    QTemporaryDir dir;
    const QString root = QDir(dir.path()).canonicalPath();
    touch(root + QStringLiteral("/one.txt"), "one");
    touch(root + QStringLiteral("/two.txt"), "two");
    FileListPanel panel;
    FileListSettings s;
    s.path = root;
    panel.applySettings(s);
    listed(panel, root, 2);
    // A rename onto an existing name fails and leaves both files' contents as they were.
    EXPECT_FALSE(panel.rename(root + QStringLiteral("/one.txt"), QStringLiteral("two.txt")));
    QFile one(root + QStringLiteral("/one.txt")), two(root + QStringLiteral("/two.txt"));
    ASSERT_TRUE(one.open(QIODevice::ReadOnly));
    ASSERT_TRUE(two.open(QIODevice::ReadOnly));
    EXPECT_EQ(one.readAll(), QByteArray("one"));
    EXPECT_EQ(two.readAll(), QByteArray("two"));
    // A new name that leads out of the folder is refused too.
    EXPECT_FALSE(panel.rename(root + QStringLiteral("/one.txt"), QStringLiteral("../escape.txt")));
    EXPECT_TRUE(panel.rename(root + QStringLiteral("/one.txt"), QStringLiteral("three.txt")));
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/three.txt")));
}

TEST(FileListPanel, StoredPathOfADeletedFolderSelectsItsParentAndFilesOpen) {
    QTemporaryDir dir;
    const QString root = QDir(dir.path()).canonicalPath();
    QDir(root).mkpath(QStringLiteral("keep"));
    touch(root + QStringLiteral("/keep/f.txt"));
    FileListPanel panel;
    QStringList opened;
    panel.setOpenFile([&opened](const QString& path) { opened << path; });
    FileListSettings s;
    s.path = root + QStringLiteral("/keep/gone/deeper");
    panel.applySettings(s);
    // The stored path is missing two levels down, so the panel falls back to the nearest existing
    // folder, keep, and Return on that folder opens nothing.
    EXPECT_EQ(panel.path(), root + QStringLiteral("/keep"));
    // Enter on a folder opens nothing; on a file it opens the file.
    QTest::keyClick(panel.tree(), Qt::Key_Return);
    EXPECT_TRUE(opened.isEmpty());
    listed(panel, root + QStringLiteral("/keep"), 1);
    panel.tree()->setCurrentIndex(
        panel.proxy()->mapFromSource(panel.fileSystem()->index(root + QStringLiteral("/keep/f.txt"))));
    QTest::keyClick(panel.tree(), Qt::Key_Return);
    // The open callback receives the file's full path.
    EXPECT_EQ(opened, QStringList{root + QStringLiteral("/keep/f.txt")});
}

TEST(FileListPanel, RelistingKeepsExpandedFoldersAndSelection) {
    QTemporaryDir dir;
    const QString root = QDir(dir.path()).canonicalPath();
    QDir(root).mkpath(QStringLiteral("a/b"));
    touch(root + QStringLiteral("/a/b/f.txt"));
    FileListPanel panel;
    FileListSettings s;
    s.path = root + QStringLiteral("/a/b");
    panel.applySettings(s);
    listed(panel, root + QStringLiteral("/a/b"), 1);
    // Relisting returns to the same path, keeps its parent a expanded and lists f.txt again.
    panel.relistAll();
    EXPECT_EQ(panel.path(), root + QStringLiteral("/a/b"));
    EXPECT_TRUE(
        panel.tree()->isExpanded(panel.proxy()->mapFromSource(panel.fileSystem()->index(root + QStringLiteral("/a")))));
    EXPECT_EQ(listed(panel, root + QStringLiteral("/a/b"), 1), QStringList{"f.txt"});
}

// Files appearing and vanishing in a watched folder (as in /tmp) leave the
// top row, the current item and the rows under the pointer where they were.
TEST(FileListPanel, FolderChangesMoveNeitherTheViewNorTheCurrentItem) {
    QTemporaryDir dir;
    const QString root = QDir(dir.path()).canonicalPath();
    // Names m100 to m199 all have three digits, so they sort in numeric order.
    for (int i = 100; i < 200; ++i)
        touch(root + QStringLiteral("/m%1.txt").arg(i));
    FileListPanel panel;
    panel.resize(300, 400);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    FileListSettings s;
    s.path = root;
    panel.applySettings(s);
    ASSERT_EQ(listed(panel, root, 100).size(), 100);
    QTreeView* tree = panel.tree();
    auto indexOf = [&](const QString& name) {
        return panel.proxy()->mapFromSource(panel.fileSystem()->index(root + QLatin1Char('/') + name));
    };
    tree->scrollTo(indexOf(QStringLiteral("m150.txt")), QAbstractItemView::PositionAtTop);
    tree->setCurrentIndex(indexOf(QStringLiteral("m160.txt")));
    auto topName = [&] { return tree->indexAt(QPoint(0, 0)).data().toString(); };
    ASSERT_EQ(topName(), QStringLiteral("m150.txt"));
    // Records the current row's on-screen top, to compare after the folder changes.
    const int currentY = tree->visualRect(tree->currentIndex()).top();

    // Sorted above the view, then one removed above it.
    for (int i = 0; i < 30; ++i)
        touch(root + QStringLiteral("/a%1.txt").arg(i));
    // a0 to a29 sort before every m file, so all thirty new rows land above the view.
    ASSERT_EQ(listed(panel, root, 130).size(), 130);
    // The short wait lets any deferred view updates run before the top row is read.
    QTest::qWait(100);
    EXPECT_EQ(topName(), QStringLiteral("m150.txt"));
    ASSERT_TRUE(QFile::remove(root + QStringLiteral("/m120.txt")));
    ASSERT_EQ(listed(panel, root, 129).size(), 129);
    QTest::qWait(100);
    EXPECT_EQ(topName(), QStringLiteral("m150.txt"));
    // panel.path() follows the current item, here the file m160.txt.
    EXPECT_EQ(panel.path(), root + QStringLiteral("/m160.txt"));
    EXPECT_EQ(tree->visualRect(tree->currentIndex()).top(), currentY);
}
