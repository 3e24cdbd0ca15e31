/*
 * Exercises safeSave and safeSaveDetailed, which write new content through a writer callback and
 * replace the old file only when the writer reports success. The tests cover permissions of new
 * and replaced files, the optional .BAK backup, and what remains after writer failures, size-limit
 * errors and failed renames. They also cover symbolic and hard links, unusual and over-long names,
 * folders that take no new files, and the removal of stale temporary files. Each test gets a fresh
 * folder from the fixture, and entries lists it so that any leftover file fails the test.
 */
#include "platform/files/safe_save.h"
#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QDateTime>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

namespace {

using cm::test::readBytes;

void writeBytes(const QString& path, const QByteArray& data) {
    ASSERT_TRUE(cm::test::writeBytes(path, data));
}

// Returns the permission and special bits (mask 07777), or 0 if stat fails.
mode_t modeOf(const QString& path) {
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

auto writer(const QByteArray& data) {
    // The writer reports success only if every byte was written.
    return [data](QIODevice& out) { return out.write(data) == data.size(); };
}

cm::SafeSaveOptions withBackup() {
    cm::SafeSaveOptions o;
    o.createBackup = true;
    return o;
}

// Only the files the test made: no temporary file may be left behind.
QStringList entries(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

class SafeSave : public ::testing::Test {
protected:
    // QTemporaryDir removes the folder and its contents when the fixture is destroyed, so tests do
    // not see each other's files.
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(SafeSave, NewFileGetsTheUmaskPermissions) {
    // umask 022 is set only for this save and restored right after. The expected mode is then 0666
    // without 022, which is 0644, whatever the runner's umask.
    const mode_t mask = ::umask(022);
    QString error;
    EXPECT_TRUE(cm::safeSave(path("new.txt"), writer("abc"), {}, &error)) << error.toStdString();
    ::umask(mask);
    EXPECT_EQ(readBytes(path("new.txt")), "abc");
    EXPECT_EQ(modeOf(path("new.txt")), 0644u);
    EXPECT_EQ(entries(dir), QStringList{"new.txt"});
}

TEST_F(SafeSave, ReplaceKeepsPermissionsAndMakesTheBackupOnce) {
    const QString file = path("a.txt");
    writeBytes(file, "one");
    ::chmod(QFile::encodeName(file).constData(), 0640);
    QString error;
    // The backup is a.BAK: .txt is replaced by the backup extension, and the backup keeps the
    // original's mode 0640.
    ASSERT_TRUE(cm::safeSave(file, writer("two"), withBackup(), &error)) << error.toStdString();
    EXPECT_EQ(readBytes(file), "two");
    EXPECT_EQ(readBytes(path("a.BAK")), "one");
    EXPECT_EQ(modeOf(file), 0640u);
    EXPECT_EQ(modeOf(path("a.BAK")), 0640u);

    // The second save's backup replaces the first; a.c shares a.BAK.
    ASSERT_TRUE(cm::safeSave(file, writer("three"), withBackup(), &error));
    EXPECT_EQ(readBytes(path("a.BAK")), "two");
    writeBytes(path("a.c"), "c source");
    // a.c and a.txt share the base name, so saving a.c overwrites the a.BAK made from a.txt.
    ASSERT_TRUE(cm::safeSave(path("a.c"), writer("c2"), withBackup(), &error));
    EXPECT_EQ(readBytes(path("a.BAK")), "c source");
    EXPECT_EQ(entries(dir), (QStringList{"a.BAK", "a.c", "a.txt"}));
}

TEST_F(SafeSave, NoBackupWithoutAnOldFileOrForTheBackupExtension) {
    QString error;
    // fresh.txt had no earlier file, so no backup appears. keep.bak already has the backup
    // extension (compared without case), so no backup is made for it either.
    ASSERT_TRUE(cm::safeSave(path("fresh.txt"), writer("x"), withBackup(), &error));
    writeBytes(path("keep.bak"), "old");
    ASSERT_TRUE(cm::safeSave(path("keep.bak"), writer("new"), withBackup(), &error));
    EXPECT_EQ(readBytes(path("keep.bak")), "new");
    EXPECT_EQ(entries(dir), (QStringList{"fresh.txt", "keep.bak"}));
}

TEST_F(SafeSave, AbandonedWriteLeavesFileAndBackupUntouched) {
    const QString file = path("doc.txt");
    writeBytes(file, "original");
    writeBytes(path("doc.BAK"), "older backup");
    QString error;
    // Half the content written, then the writer gives up (a full disk, say).
    const auto halfThenFail = [](QIODevice& out) {
        out.write("half of the new");
        return false;
    };
    EXPECT_EQ(cm::safeSaveDetailed(file, halfThenFail, withBackup(), &error), cm::SafeSaveStatus::WriteFailed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readBytes(file), "original");
    EXPECT_EQ(readBytes(path("doc.BAK")), "older backup");
    EXPECT_EQ(entries(dir), (QStringList{"doc.BAK", "doc.txt"}));

    // A retry after the failure still has the real previous version.
    ASSERT_TRUE(cm::safeSave(file, writer("second try"), withBackup(), &error));
    EXPECT_EQ(readBytes(path("doc.BAK")), "original");
}

TEST_F(SafeSave, WriteErrorPartWayIsReported) {
    // The file-size limit makes the kernel refuse writes past 4 KiB, as a
    // full disk would.
    const QString file = path("big.txt");
    writeBytes(file, "small original");
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so that going over the limit makes the write fail instead of killing the
    // test process. The old handler and the old limit are both restored right after the save.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString error;
    // The 100000-byte write passes the 4096-byte cap, so it fails part way through.
    const bool ok = cm::safeSave(file, writer(QByteArray(100000, 'x')), withBackup(), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readBytes(file), "small original");
    // Neither a backup nor a temporary file remains beside the untouched file.
    EXPECT_EQ(entries(dir), QStringList{"big.txt"});
}

TEST_F(SafeSave, WritesThroughSymbolicLinks) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    const QString target = path("real/data.txt");
    writeBytes(target, "old");
    const QString link = path("link.txt");
    ASSERT_TRUE(QFile::link(target, link));
    QString error;
    // The link stays a link and the target gets the new content. The backup is placed beside the
    // target, not beside the link.
    ASSERT_TRUE(cm::safeSave(link, writer("new"), withBackup(), &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readBytes(target), "new");
    EXPECT_EQ(readBytes(path("real/data.BAK")), "old");

    // Relative targets and chains of links resolve from each link's folder.
    ASSERT_EQ(::symlink("real/data.txt", QFile::encodeName(path("rel")).constData()), 0);
    ASSERT_EQ(::symlink("rel", QFile::encodeName(path("chain")).constData()), 0);
    ASSERT_TRUE(cm::safeSave(path("chain"), writer("via chain"), {}, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(path("chain")).isSymLink());
    EXPECT_TRUE(QFileInfo(path("rel")).isSymLink());
    EXPECT_EQ(readBytes(target), "via chain");

    // A dangling link creates its target.
    const QString dangling = path("dangling");
    // The target does not exist yet; the save creates it in real and leaves the link in place.
    ASSERT_TRUE(QFile::link(path("real/later.txt"), dangling));
    ASSERT_TRUE(cm::safeSave(dangling, writer("made"), {}, &error));
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
    EXPECT_EQ(readBytes(path("real/later.txt")), "made");
}

TEST_F(SafeSave, RefusesWhatCannotBeReplacedSafely) {
    QString error;
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    // A folder at the path is refused as not regular.
    EXPECT_EQ(cm::safeSaveDetailed(path("folder"), writer("x"), {}, &error), cm::SafeSaveStatus::NotRegular);
    // A missing parent folder or an empty path makes the save fail.
    EXPECT_FALSE(cm::safeSave(path("no/such/folder/x.txt"), writer("x"), {}, &error));
    EXPECT_FALSE(cm::safeSave(QString(), writer("x"), {}, &error));

    // A folder in the way of the backup keeps the file as it was.
    writeBytes(path("f.txt"), "keep");
    // A folder named f.BAK blocks the backup, so the save stops with BackupFailed before f.txt
    // changes.
    ASSERT_TRUE(QDir(dir.path()).mkdir("f.BAK"));
    EXPECT_EQ(cm::safeSaveDetailed(path("f.txt"), writer("x"), withBackup(), &error), cm::SafeSaveStatus::BackupFailed);
    EXPECT_EQ(readBytes(path("f.txt")), "keep");
    EXPECT_EQ(entries(dir), (QStringList{"f.BAK", "f.txt", "folder"}));
}

TEST_F(SafeSave, FailedReplaceRemovesTheTemporaryFile) {
    // Another program puts a folder where the file was while we write.
    const QString file = path("swapped.txt");
    writeBytes(file, "old");
    // The writer deletes the file and puts a non-empty folder at its name, so the final rename
    // over it fails. The temporary file must then be removed, leaving only the folder.
    const auto swap = [&](QIODevice& out) {
        QFile::remove(file);
        QDir(dir.path()).mkpath("swapped.txt/inside");
        return out.write("new") == 3;
    };
    QString error;
    EXPECT_EQ(cm::safeSaveDetailed(file, swap, {}, &error), cm::SafeSaveStatus::ReplaceFailed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(entries(dir), QStringList{"swapped.txt"});
}

TEST_F(SafeSave, PermissionFailuresKeepTheOriginal) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores permissions";
    QString error;
    writeBytes(path("ro.txt"), "protected");
    ::chmod(QFile::encodeName(path("ro.txt")).constData(), 0444);
    EXPECT_FALSE(cm::safeSave(path("ro.txt"), writer("x"), {}, &error));
    EXPECT_EQ(readBytes(path("ro.txt")), "protected");

    // A writable file in a folder that takes no new files: no backup can be
    // made there, but the file itself is written in place, its old content
    // kept in the safety folder until the write is complete.
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("safety"));
    cm::setSafetyCopyFolder(path("safety"));
    writeBytes(path("locked/in.txt"), "inside");
    ::chmod(QFile::encodeName(path("locked")).constData(), 0555);
    EXPECT_EQ(cm::safeSaveDetailed(path("locked/in.txt"), writer("x"), withBackup(), &error),
              cm::SafeSaveStatus::BackupFailed);
    EXPECT_EQ(readBytes(path("locked/in.txt")), "inside");
    // Without a requested backup, the save succeeds by writing in place, and afterwards the safety
    // folder is empty again.
    EXPECT_TRUE(cm::safeSave(path("locked/in.txt"), writer("new"), {}, &error)) << error.toStdString();
    ::chmod(QFile::encodeName(path("locked")).constData(), 0755);
    EXPECT_EQ(readBytes(path("locked/in.txt")), "new");
    EXPECT_TRUE(QDir(path("safety")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    // The safety folder is a setting outside the fixture, so it is cleared before the test ends
    // and later saves do not use it.
    cm::setSafetyCopyFolder({});
}

TEST_F(SafeSave, HardLinksStayLinks) {
    const QString a = path("a.txt"), b = path("b.txt");
    writeBytes(a, "old text");
    // b is a hard link to a. Both names read the new content after the save, so the shared file is
    // rewritten, not replaced by a new one.
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()), 0);
    ::chmod(QFile::encodeName(a).constData(), 0640);
    QString error;
    ASSERT_TRUE(cm::safeSave(a, writer("new"), withBackup(), &error)) << error.toStdString();
    EXPECT_EQ(readBytes(a), "new"); // shorter than before: the tail is cut
    EXPECT_EQ(readBytes(b), "new");
    EXPECT_EQ(readBytes(path("a.BAK")), "old text");
    EXPECT_EQ(modeOf(a), 0640u);
    EXPECT_EQ(entries(dir), (QStringList{"a.BAK", "a.txt", "b.txt"}));

    // A write that fails part way puts the old content back under both names.
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // Saving through b with the 4096-byte cap fails part way, yet both names must still read "new"
    // afterwards.
    const bool ok = cm::safeSave(b, writer(QByteArray(100000, 'x')), {}, &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(error.contains("File too large")) << error.toStdString(); // the system's reason
    EXPECT_EQ(readBytes(a), "new");
    EXPECT_EQ(readBytes(b), "new");
    EXPECT_EQ(entries(dir), (QStringList{"a.BAK", "a.txt", "b.txt"}));
}

TEST_F(SafeSave, UnusualNames) {
    QString error;
    for (const QString& name : {QStringLiteral("with blank.txt"), QStringLiteral("q\"u'o`te;$HOME.txt"),
                                QStringLiteral("Ünïcødé ✓.txt"), QStringLiteral("-dash"), QString(250, u'L')}) {
        // Each name is saved twice so that the second save makes a backup, whose name
        // backupFileName gives. The 250-character name stays under the common 255-byte limit that
        // the 300-character name below exceeds.
        ASSERT_TRUE(cm::safeSave(path(name), writer("v1"), withBackup(), &error)) << error.toStdString();
        ASSERT_TRUE(cm::safeSave(path(name), writer("v2"), withBackup(), &error)) << error.toStdString();
        EXPECT_EQ(readBytes(path(name)), "v2");
        EXPECT_EQ(readBytes(cm::backupFileName(path(name), ".BAK")), "v1");
    }
    // Two 150-character folders give a path of more than 300 characters.
    const QString deep = path(QString(150, u'd') + "/" + QString(150, u'e') + "/long name.txt");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(deep).absolutePath()));
    ASSERT_GT(deep.size(), 300);
    EXPECT_TRUE(cm::safeSave(deep, writer("deep"), withBackup(), &error)) << error.toStdString();
    EXPECT_EQ(readBytes(deep), "deep");
    // A name past the file system's limit fails cleanly.
    EXPECT_FALSE(cm::safeSave(path(QString(300, u'x')), writer("x"), {}, &error));
}

} // namespace

namespace {

TEST_F(SafeSave, KilledSavesLeaveNoTemporaryFileForLong) {
    const QString file = path("notes.txt");
    writeBytes(file, "old");
    // While the content is written it has no name in the folder, where the
    // file system allows that: a crash then leaves nothing behind.
    QStringList during;
    const auto look = [&](QIODevice& out) {
        during = entries(dir);
        return out.write("new") == 3;
    };
    // A null error pointer is accepted.
    ASSERT_TRUE(cm::safeSave(file, look, {}, nullptr));
    // Only if O_TMPFILE works in this folder does the file system support unnamed files, and only
    // then must the listing during the write show just notes.txt.
    const int fd = ::open(QFile::encodeName(dir.path()).constData(), O_TMPFILE | O_WRONLY, 0600);
    if (fd >= 0) {
        ::close(fd);
        EXPECT_EQ(during, QStringList{"notes.txt"});
    }

    // What a process killed in the moment between naming and renaming
    // leaves goes with the next save of that file; others' files stay.
    const QString stale = path(".notes.txt.k3x9q.tmp");
    const QString fresh = path(".notes.txt.a1b2.tmp");
    const QString foreign = path(".notes.txt.backup-of-mine.tmp");
    for (const QString& f : {stale, fresh, foreign})
        writeBytes(f, "partial");
    // stale and foreign are dated an hour back; fresh keeps the current time.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString& f : {stale, foreign}) {
        QFile h(f);
        ASSERT_TRUE(h.open(QIODevice::ReadWrite));
        ASSERT_TRUE(h.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // Of the two old files only stale is removed. foreign is old as well but differs in the part
    // between the file name and .tmp, and fresh is recent.
    ASSERT_TRUE(cm::safeSave(file, writer("newer"), {}, nullptr));
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(fresh)) << "maybe another save under way";
    EXPECT_TRUE(QFile::exists(foreign));
    EXPECT_EQ(readBytes(file), "newer");
}

} // namespace
