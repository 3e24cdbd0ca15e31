// File associations against temporary XDG folders, with the real
// update-mime-database and xdg-mime where they are installed.
#include "tools/core/reg_files.h"
#include "platform/storage/ini_file.h"
#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace cm {
namespace {

class RegFilesTest : public ::testing::Test {
protected:
    // Every folder and the record file live under one temporary directory, and program starts as
    // the test binary itself, an existing file, so registering can succeed.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folders.configHome = dir.filePath("config");
        folders.dataHome = dir.filePath("data");
        folders.dataDirs = {dir.filePath("system")};
        program = QCoreApplication::applicationFilePath();
        registry.setPath(dir.filePath("Registry.ini"));
    }
    QString mimeApps() const { return dir.filePath("config/mimeapps.list"); }
    // Each call makes a fresh RegFiles from the current fields, so a test that changes program
    // gets it on the next call, and one instance can undo what another registered.
    RegFiles files() { return RegFiles(program, folders, registry); }
    // Runs a tool with the XDG variables pointed at the test folders, keeps /usr/share on the data
    // path so system MIME data is still found, and drops the desktop variables so the generic
    // mimeapps.list is read; returns trimmed stdout.
    QString run(const QString& exe, const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", folders.configHome);
        env.insert("XDG_DATA_HOME", folders.dataHome);
        env.insert("XDG_DATA_DIRS", folders.dataDirs.join(':') + ":/usr/share");
        env.remove("XDG_CURRENT_DESKTOP");
        env.remove("DESKTOP_SESSION");
        p.setProcessEnvironment(env);
        p.start(exe, args);
        // A tool that hangs is given up on after 30 seconds, and whatever it printed is returned.
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    QTemporaryDir dir;
    XdgFolders folders;
    QString program;
    IniFile registry;
};

TEST(Extensions, CheckedBeforeUse) {
    const std::pair<const char*, const char*> cases[] = {
        {".PAS", ".pas"},
        {".c++", ".c++"},
        {".tar-gz_1", ".tar-gz_1"},
        {"pas", ""},
        {".", ""},
        {"../x", ""},
        {".a/b", ""},
        {".a b", ""},
        {".x\"y", ""},
        {".abcdefghijklmnopqrstuvwxyz0123456", ""},
    };
    // Only a dot followed by letters, digits, '+', '-' or '_' passes, in lower case. No dot, a
    // lone dot, a slash, a space, a quote or the 33 characters of the last case all give an empty
    // string.
    for (const auto& [in, out] : cases)
        EXPECT_EQ(normalizedExtension(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST_F(RegFilesTest, AddMakesUsTheDefaultAndDeleteRestoresTheFileExactly) {
    const QByteArray before = "[Default Applications]\ntext/x-pascal=a.desktop;b.desktop;\n";
    ASSERT_TRUE(QDir().mkpath(folders.configHome));
    ASSERT_TRUE(test::writeBytes(mimeApps(), before));
    RegFiles reg = files();
    QString error;
    // '.PAS' maps to text/x-pascal: the default line is rewritten to our entry, and an Added
    // Associations group is created holding it.
    ASSERT_EQ(reg.RegisterExtension(".PAS", QString(), &error), RegFiles::Result::Registered) << error.toStdString();
    EXPECT_TRUE(test::readBytes(mimeApps()).contains("text/x-pascal=calamint.desktop;\n"));
    EXPECT_TRUE(test::readBytes(mimeApps()).contains("[Added Associations]\ntext/x-pascal=calamint.desktop;\n"));
    // Checked only where xdg-mime is installed; it reads the same mimeapps.list through the
    // redirected XDG variables.
    if (!QStandardPaths::findExecutable("xdg-mime").isEmpty()) {
        EXPECT_EQ(run("xdg-mime", {"query", "default", "text/x-pascal"}), QStringLiteral("calamint.desktop"));
    }
    ASSERT_EQ(reg.associations().size(), 1);
    EXPECT_EQ(reg.associations()[0].extension, QStringLiteral(".pas"));
    EXPECT_EQ(reg.associations()[0].mimeType, QStringLiteral("text/x-pascal"));

    // Again: already ours, nothing changes.
    const QByteArray registered = test::readBytes(mimeApps());
    // Registering an extension whose type already defaults to our entry writes nothing.
    EXPECT_EQ(reg.RegisterExtension(".pas", QString(), &error), RegFiles::Result::AlreadyOurs);
    EXPECT_EQ(test::readBytes(mimeApps()), registered);

    EXPECT_TRUE(reg.UnregisterExtension(".pas"));
    // Unregistering writes back the exact original bytes, including the earlier default list.
    EXPECT_EQ(test::readBytes(mimeApps()), before);
    EXPECT_TRUE(reg.associations().isEmpty());
}

TEST_F(RegFilesTest, SharedTypeGoesBackWithTheLastExtension) {
    ASSERT_TRUE(QDir().mkpath(folders.configHome));
    const QByteArray before = "[Default Applications]\ntext/html=firefox.desktop;\n";
    ASSERT_TRUE(test::writeBytes(mimeApps(), before));
    RegFiles reg = files();
    QString error;
    ASSERT_EQ(reg.RegisterExtension(".htm", "Web page", &error), RegFiles::Result::Registered) << error.toStdString();
    ASSERT_EQ(reg.RegisterExtension(".html", "Web page", &error), RegFiles::Result::Registered);
    QStringList listed;
    for (const AssociationEntry& e : reg.associations())
        listed << e.text();
    EXPECT_EQ(listed, (QStringList{".htm<Web page>", ".html<Web page>"})); // the full extension
    // The type keeps our entry while .html still uses it and is restored only when its last
    // registered extension goes.
    EXPECT_TRUE(reg.UnregisterExtension(".htm"));
    EXPECT_NE(test::readBytes(mimeApps()), before); // .html still holds the type
    EXPECT_TRUE(reg.UnregisterExtension(".html"));
    EXPECT_EQ(test::readBytes(mimeApps()), before);
}

TEST_F(RegFilesTest, UnknownExtensionGetsOurType) {
    // An unknown extension needs the MIME database rebuilt, so the test is skipped without that
    // tool.
    if (QStandardPaths::findExecutable("update-mime-database").isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed";
    RegFiles reg = files();
    QString error;
    ASSERT_EQ(reg.RegisterExtension(".zzq", "Zed file", &error), RegFiles::Result::Registered) << error.toStdString();
    // An extension with no known type gets a package file named after it under the data home and a
    // type of its own.
    const QString package = dir.filePath("data/mime/packages/calamint-zzq.xml");
    EXPECT_TRUE(QFileInfo(package).isFile());
    // The probe runs as a new process, so it reads the rebuilt database and not one already loaded
    // here.
    EXPECT_EQ(run(CM_MIME_PROBE, {"f.zzq"}), QStringLiteral("application/x-calamint-zzq"));
    EXPECT_TRUE(test::readBytes(mimeApps()).contains("application/x-calamint-zzq=calamint.desktop;"));
    EXPECT_TRUE(reg.UnregisterExtension(".zzq"));
    EXPECT_FALSE(QFileInfo(package).exists());
    EXPECT_EQ(run(CM_MIME_PROBE, {"f.zzq"}), QStringLiteral("application/octet-stream"));
    // mimeapps.list is left in place but empty, because readBytes would return "<missing>" for a
    // removed file.
    EXPECT_EQ(test::readBytes(mimeApps()), QByteArray());
}

TEST_F(RegFilesTest, RestoreLeavesATypeAnotherProgramTook) {
    RegFiles reg = files();
    QString error;
    ASSERT_EQ(reg.RegisterExtension(".pas", QString(), &error), RegFiles::Result::Registered);
    const QByteArray taken = "[Default Applications]\ntext/x-pascal=other.desktop;\n";
    ASSERT_TRUE(test::writeBytes(mimeApps(), taken));
    // Another program took the default meanwhile, so unregistering leaves the file alone and
    // returns false, yet still drops the record.
    EXPECT_FALSE(reg.UnregisterExtension(".pas"));
    EXPECT_EQ(test::readBytes(mimeApps()), taken);
    EXPECT_TRUE(reg.associations().isEmpty());
}

TEST_F(RegFilesTest, RefusesWithoutProgramOrValidExtensionAndReadsNeverWrite) {
    EXPECT_TRUE(files().GetAssociation(".pas").desktopId.isEmpty());
    // A description is found for .pas even with nothing registered.
    EXPECT_FALSE(files().FileTypeDescription(".pas").isEmpty());
    EXPECT_TRUE(files().associations().isEmpty());
    EXPECT_FALSE(files().UnregisterExtension(".pas"));
    QString error;
    // An invalid extension fails before anything is written.
    EXPECT_EQ(files().RegisterExtension("../../x", QString(), &error), RegFiles::Result::Failed);
    program = dir.filePath("gone/calamint");
    EXPECT_EQ(files().RegisterExtension(".pas", QString(), &error), RegFiles::Result::Failed);
    EXPECT_EQ(error, "Error: Program not found: " + program);
    // The temporary directory stays empty, so no query and no failed register created a folder, a
    // list or the record.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(RegFilesTest, DesktopEntryForAnOddPathValidatesAndFollowsAMove) {
    const QString odd = dir.filePath("a b/100%");
    ASSERT_TRUE(QDir().mkpath(odd));
    program = odd + "/calamint";
    // A copy of the test binary gives an existing program under a path with a space and a percent
    // sign.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), program));
    RegFiles reg = files();
    QString error;
    ASSERT_EQ(reg.RegisterExtension(".pas", QString(), &error), RegFiles::Result::Registered) << error.toStdString();
    // Where desktop-file-validate is installed, it must accept the entry with its quoted Exec.
    if (!QStandardPaths::findExecutable("desktop-file-validate").isEmpty()) {
        QProcess p;
        p.start("desktop-file-validate", {reg.desktopEntryPath()});
        p.waitForFinished();
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
    }
    // The program reads back from the entry unescaped, equal to the odd path.
    EXPECT_EQ(reg.GetAssociation(".pas").program, program);

    // The program moved: the entry's Exec follows, nothing else changes.
    const QByteArray old = test::readBytes(reg.desktopEntryPath());
    program = QCoreApplication::applicationFilePath();
    RegFiles moved = files();
    // An instance made with the new path rewrites only the Exec; the equal line count shows no
    // line was added or lost.
    EXPECT_TRUE(moved.RepointOpenCommand(&error));
    const QByteArray now = test::readBytes(moved.desktopEntryPath());
    EXPECT_NE(now, old);
    EXPECT_EQ(moved.GetAssociation(".pas").program, program);
    EXPECT_EQ(QString(now).count('\n'), QString(old).count('\n'));
}

TEST_F(RegFilesTest, AProgramPathWithLineBreaksStaysOneExecLineAndRegisteringTwiceStacksNothing) {
    // A folder name with a line break, a tab and a carriage return: written
    // raw, the break started an Exec line of its own.
    const QString odd = dir.filePath("evil\nExec=sh -c 'touch pwned'\n\tx\r");
    ASSERT_TRUE(QDir().mkpath(odd));
    program = odd + "/calamint";
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), program));
    RegFiles reg = files();
    QString error;
    ASSERT_EQ(reg.RegisterExtension(".pas", QString(), &error), RegFiles::Result::Registered) << error.toStdString();
    const QByteArray entry = test::readBytes(reg.desktopEntryPath());
    const QList<QByteArray> lines = entry.split('\n');
    // Exactly one line starts with Exec=, so the line breaks in the path were written as escapes
    // and not as real breaks.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const QByteArray& l) { return l.startsWith("Exec="); }), 1)
        << entry.toStdString();
    EXPECT_FALSE(entry.contains("\nExec=sh")) << entry.toStdString();
    // The carriage return is escaped as well, so no raw '\r' reaches the entry.
    EXPECT_FALSE(entry.contains('\r'));
    EXPECT_EQ(reg.GetAssociation(".pas").program, program);
    if (!QStandardPaths::findExecutable("desktop-file-validate").isEmpty()) {
        QProcess p;
        p.start("desktop-file-validate", {reg.desktopEntryPath()});
        p.waitForFinished();
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
    }
    const QByteArray list = test::readBytes(mimeApps());

    // Twice, and a second extension of another type: one entry, one line each.
    EXPECT_EQ(reg.RegisterExtension(".pas", QString(), &error), RegFiles::Result::AlreadyOurs);
    ASSERT_EQ(reg.RegisterExtension(".pp", QString(), &error), RegFiles::Result::Registered) << error.toStdString();
    // Registering another extension leaves the desktop entry byte for byte the same, and each
    // group still appears only once.
    EXPECT_EQ(test::readBytes(reg.desktopEntryPath()), entry);
    const QByteArray twice = test::readBytes(mimeApps());
    EXPECT_EQ(twice.count("text/x-pascal="), list.count("text/x-pascal="));
    EXPECT_EQ(twice.count("[Default Applications]"), 1);
    EXPECT_EQ(twice.count("[Added Associations]"), 1);

    // A path no key file can carry is refused.
    const QString bell = dir.filePath("bell\a");
    ASSERT_TRUE(QDir().mkpath(bell));
    program = bell + "/calamint";
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), program));
    // A bell character is not among the escapes a key-file value allows, so registering fails with
    // a message about control characters.
    EXPECT_EQ(files().RegisterExtension(".dpr", QString(), &error), RegFiles::Result::Failed);
    EXPECT_TRUE(error.contains("control character"));
}

TEST_F(RegFilesTest, RestoreIsByteForByteAndKeepsWhatOthersAddedMeanwhile) {
    ASSERT_TRUE(QDir().mkpath(folders.configHome));
    // No final line break, and neither of our groups yet.
    const QByteArray before = "# mine\r\n[Other]\r\nkey=value";
    ASSERT_TRUE(test::writeBytes(mimeApps(), before));
    QString error;
    ASSERT_EQ(files().RegisterExtension(".pas", QString(), &error), RegFiles::Result::Registered)
        << error.toStdString();
    // A separate instance unregisters, so the original comes from what registering stored, and the
    // CRLF endings and missing final break come back unchanged.
    EXPECT_TRUE(files().UnregisterExtension(".pas"));
    EXPECT_EQ(test::readBytes(mimeApps()), before);

    // Registered, then another program adds itself to the added list and
    // another type to our group: unregistering takes out only our own name.
    const QByteArray had = "[Added Associations]\ntext/x-pascal=a.desktop;\n";
    ASSERT_TRUE(test::writeBytes(mimeApps(), had));
    ASSERT_EQ(files().RegisterExtension(".pas", QString(), &error), RegFiles::Result::Registered)
        << error.toStdString();
    QByteArray meanwhile = test::readBytes(mimeApps());
    // Our entry is put in front of the list that was already there.
    ASSERT_TRUE(meanwhile.contains("text/x-pascal=calamint.desktop;a.desktop;\n"));
    meanwhile.replace("text/x-pascal=calamint.desktop;a.desktop;\n",
                      "text/x-pascal=calamint.desktop;a.desktop;b.desktop;\ntext/x-c=c.desktop;\n");
    ASSERT_TRUE(test::writeBytes(mimeApps(), meanwhile));
    // Only our own name goes: b.desktop and the text/x-c line added meanwhile stay, and the
    // Default Applications group made while registering is removed.
    EXPECT_TRUE(files().UnregisterExtension(".pas"));
    const QByteArray after = test::readBytes(mimeApps());
    EXPECT_TRUE(after.contains("text/x-pascal=a.desktop;b.desktop;\n")) << after.toStdString();
    EXPECT_TRUE(after.contains("text/x-c=c.desktop;\n"));
    EXPECT_FALSE(after.contains("calamint"));
    EXPECT_FALSE(after.contains("[Default Applications]"));

    // Nothing changed meanwhile: exactly as before, odd spacing and all.
    const QByteArray spaced = "[Added Associations]\ntext/x-pascal=a.desktop ;b.desktop\n";
    ASSERT_TRUE(test::writeBytes(mimeApps(), spaced));
    ASSERT_EQ(files().RegisterExtension(".pas", QString(), &error), RegFiles::Result::Registered);
    EXPECT_TRUE(files().UnregisterExtension(".pas"));
    // With the file unchanged since registering, the stored bytes are written back, keeping the
    // space before ';' and the missing final ';'.
    EXPECT_EQ(test::readBytes(mimeApps()), spaced);
}

} // namespace
} // namespace cm
