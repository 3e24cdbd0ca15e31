/*
 * Widget-level tests of the workspace features against FakeHost: TemplatesFeature inserts stored
 * templates into the active editor, ProjectFeature loads, saves and closes projects and opens and
 * closes their documents through the host, ProjForm and FavoriteForm remove selected list rows,
 * and FavoritesFeature draws an icon for each entry. Tests that need stored data point
 * XDG_CONFIG_HOME at a temporary directory and write the data file under a subdirectory of it
 * before calling install().
 */
#include "fake_host.h"
#include "support/message_box_answers.h"
#include "workspace/core/favorites.h"
#include "workspace/ui/favorite_form.h"
#include "workspace/ui/favorites_feature.h"
#include "workspace/ui/proj_form.h"
#include "workspace/ui/project_feature.h"
#include "workspace/ui/templates_feature.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace cm;
using namespace cm::test;

namespace {
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(TemplatesFeature, InsertsAsOneUndoStepInTheDocumentsLineEnds) {
    QTemporaryDir dir;
    // Set, and the file written, before install() so the feature reads this Templates.dat; the
    // list check right after install() relies on that.
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    QDir(dir.path()).mkpath(QStringLiteral("Calamint"));
    writeAll(dir.filePath(QStringLiteral("Calamint/Templates.dat")),
             "[Templates]\r\n3=Three\r\n[3]\r\n0=a\r\n1=\r\n2=  b\r\n");
    FakeHost host;
    TemplatesFeature feature;
    feature.install(host);
    // Row 3 shows the entryText form for slot 3.
    EXPECT_EQ(feature.templateList()->item(3)->text(), QStringLiteral("3: Three"));

    // No document: a new one gets the text.
    feature.insertTemplate(3);
    DocumentWindow* doc = host.activeDocument();
    ASSERT_TRUE(doc);
    Editor* e = doc->editor();
    const QString eol = e->eolString();
    EXPECT_EQ(e->allText(), QStringLiteral("a") + eol + eol + QStringLiteral("  b") + eol);

    e->setEolStyle(EolStyle::CrLf);
    e->loadUtf8("x SEL y");
    e->selectRange(1, 3, 1, 6);
    feature.insertTemplate(3);
    EXPECT_EQ(e->allText(), QStringLiteral("x a\r\n\r\n  b\r\n y"));
    // A single undo reverts both the replacement and the insertion.
    e->undo();
    EXPECT_EQ(e->allText(), QStringLiteral("x SEL y"));
    feature.insertTemplate(5); // empty slot: nothing
    EXPECT_EQ(e->allText(), QStringLiteral("x SEL y"));
}

TEST(ProjectFeature, LoadSaveAndCloseWithTheHost) {
    QTemporaryDir dir;
    const QString prj = dir.filePath(QStringLiteral("p.prj"));
    writeAll(prj, "[Files]\r\n/w/a\r\n/w/b\r\n[Opened]\r\n/w/b\r\n/w/c\r\n");
    FakeHost host;
    ProjectFeature feature;
    feature.install(host);
    // Each [Opened] entry is opened through the host, including "/w/c", which is not in [Files].
    ASSERT_TRUE(feature.loadProject(prj));
    EXPECT_EQ(host.opened, (QStringList{"/w/b", "/w/c"}));
    // The list shows the two [Files] entries.
    EXPECT_EQ(feature.projectList()->count(), 2);
    EXPECT_EQ(feature.projectCombo()->currentText(), prj);
    // The feature registers itself as the host's ProjectFiles service.
    ASSERT_EQ(host.services().find<cm::ProjectFiles>(), &feature);
    EXPECT_EQ(feature.projectFiles(), (QStringList{"/w/a", "/w/b"}));

    host.newDocument(); // untitled windows stay out of the project
    // "/w/a" is already listed, so only "/w/d" is added.
    feature.addFiles({"/w/a", "/w/d"});
    ASSERT_TRUE(feature.saveProjectTo(prj));
    // The Opened section holds "/w/b" and "/w/c" without the untitled window; Files gains "/w/d".
    EXPECT_EQ(readAll(prj), "[Files]\r\n/w/a\r\n/w/b\r\n/w/d\r\n[Opened]\r\n/w/b\r\n/w/c\r\n");

    feature.closeProject();
    EXPECT_FALSE(feature.project().isOpen());
    // projectFiles() yields nothing once the project is closed.
    EXPECT_FALSE(feature.projectFiles());
    EXPECT_EQ(feature.projectList()->count(), 0);
    QCoreApplication::processEvents(); // the queued closes
    // Only "/w/b", both opened and listed in [Files], appears among the closed documents; "/w/c"
    // does not.
    EXPECT_EQ(host.closed, QStringList{"/w/b"});

    // Answers each message box with Ok and records its text.
    MessageBoxAnswers answers({QMessageBox::Ok});
    const QString missing = dir.filePath(QStringLiteral("gone.prj"));
    host.addRecentProject(missing);
    EXPECT_FALSE(feature.loadProject(missing));
    // A failed load of a missing project also drops it from the host's recent list and shows a
    // single message.
    EXPECT_FALSE(host.recentProjects().contains(missing));
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_EQ(answers.texts[0], QStringLiteral("Project \"%1\" does not exist!").arg(missing));
}

TEST(ProjForm, RemovesExactlyTheSelectedEntries) {
    QTemporaryDir dir;
    const QString prj = dir.filePath(QStringLiteral("p.prj"));
    writeAll(prj, "[Files]\r\n/1\r\n/2\r\n/3\r\n/4\r\n/5\r\n");
    Project project;
    ASSERT_EQ(project.load(prj), Project::LoadResult::Ok);
    FakeHost host;
    ProjForm form(project, host);
    // Selects "/1", "/3" and "/5".
    for (int row : {0, 2, 4})
        form.FList->item(row)->setSelected(true);
    form.removeSelected();
    EXPECT_EQ(project.files(), (QStringList{"/2", "/4"}));
    // The project's text keeps only the remaining entries in its Files section.
    EXPECT_EQ(project.text().lines(), (QStringList{"[Files]", "/2", "/4"}));

    MessageBoxAnswers answers({QMessageBox::Ok});
    // A reserved name in any case is refused with the message below.
    form.newGroup(QStringLiteral("opened"));
    EXPECT_EQ(answers.texts,
              QStringList{"Group already exists or you used a reserved name (either Project, Files or Opened)!"});
}

TEST(FavoriteForm, RemovesExactlyTheSelectedEntries) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Favorites.dat"));
    writeAll(path, "[Favorites]\r\n/a=!\r\n/b=!\r\n/c=*\r\n");
    Favorites favorites(path);
    FakeHost host;
    FavoriteForm form(favorites, host);
    // Selects "/a" and "/c"; removal writes the file immediately and leaves one row.
    form.FList->item(0)->setSelected(true);
    form.FList->item(2)->setSelected(true);
    form.removeSelected();
    EXPECT_EQ(favorites.entries(), QStringList{"/b"});
    EXPECT_EQ(readAll(path), "[Favorites]\r\n/b=!\r\n");
    EXPECT_EQ(form.FList->count(), 1);
}

// Each entry draws an icon, as the Project list does, whatever the icon theme.
TEST(FavoritesFeature, EveryEntryHasAnIcon) {
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    QDir(dir.path()).mkpath(QStringLiteral("Calamint"));
    writeAll(dir.filePath(QStringLiteral("Calamint/Favorites.dat")), "[Favorites]\r\n/a.txt=!\r\n");
    FakeHost host;
    FavoritesFeature feature;
    feature.install(host);
    // The temporary directory is added with the flag set to true, so the list holds both a file
    // entry and a directory entry.
    feature.addEntry(dir.path(), true);
    QListWidget* list = feature.favoritesList();
    ASSERT_EQ(list->count(), 2);
    for (int i = 0; i < list->count(); ++i)
        EXPECT_FALSE(list->item(i)->icon().isNull()) << qPrintable(list->item(i)->text());
}
