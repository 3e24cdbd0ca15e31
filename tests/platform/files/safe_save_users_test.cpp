// Saves in folders other users share, run as two users (root only: the test
// forks and each side changes to its own user id), and in-place saves on a
// file system that fills up (a small tmpfs, root only).
#include "platform/files/safe_save.h"
#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

using cm::test::readBytes;

constexpr uid_t kAttacker = 41001, kVictim = 41002;

QByteArray enc(const QString& path) {
    return QFile::encodeName(path);
}

// Runs step in a child process as uid (and a group of the same number);
// its return value is the child's exit code, 0 for success.
int asUser(uid_t uid, const std::function<int()>& step) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0)
            ::_exit(90);
        ::umask(022);
        ::_exit(step());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return 91;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 92;
}

bool write(const QString& path, const QByteArray& bytes, int mode) {
    const int fd = ::open(enc(path).constData(), O_WRONLY | O_CREAT | O_EXCL, mode);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::fchmod(fd, mode);
    return ::close(fd) == 0 && ok;
}

auto writer(const QByteArray& data) {
    return [data](QIODevice& out) { return out.write(data) == data.size(); };
}

class SafeSaveUsers : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to act as two users";
        // Every user may pass through the test's folder.
        ASSERT_EQ(::chmod(enc(dir.path()).constData(), 0755), 0);
        shared = dir.filePath("shared");
        home = dir.filePath("home");
        ASSERT_TRUE(QDir().mkpath(shared) && QDir().mkpath(home));
        ASSERT_EQ(::chmod(enc(shared).constData(), 01777), 0); // like /tmp
        ASSERT_EQ(::chown(enc(home).constData(), kVictim, kVictim), 0);
        profile = home + "/.profile";
        ASSERT_EQ(asUser(kVictim, [&] { return write(profile, "the victim's profile\n", 0644) ? 0 : 1; }), 0);
    }
    QTemporaryDir dir;
    QString shared, home, profile;
};

TEST_F(SafeSaveUsers, APlantedBackupLinkIsNeverWrittenThrough) {
    // Another user's file, writable by all and with a second name (so the
    // save goes in place), and the backup's name a link to the victim's file.
    const QString notes = shared + "/notes.txt", backup = shared + "/notes.BAK";
    ASSERT_EQ(asUser(kAttacker,
                     [&] {
                         if (!write(notes, "the old notes\n", 0666))
                             return 1;
                         if (::link(enc(notes).constData(), enc(shared + "/notes-2.txt").constData()) != 0)
                             return 2;
                         return ::symlink(enc(profile).constData(), enc(backup).constData()) == 0 ? 0 : 3;
                     }),
              0);
    const int saved = asUser(kVictim, [&] {
        cm::SafeSaveOptions options;
        options.createBackup = true;
        QString error;
        const cm::SafeSaveStatus status = cm::safeSaveDetailed(notes, writer("new notes\n"), options, &error);
        // Refused with a reason, before the file changed.
        if (status != cm::SafeSaveStatus::BackupFailed)
            return 10 + int(status);
        return error.contains("symbolic link") ? 0 : 20;
    });
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(readBytes(profile), "the victim's profile\n");
    EXPECT_EQ(readBytes(notes), "the old notes\n");
    struct stat st;
    ASSERT_EQ(::lstat(enc(backup).constData(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    // Without the planted link the same save makes a real backup.
    ASSERT_EQ(asUser(kAttacker, [&] { return ::unlink(enc(backup).constData()); }), 0);
    EXPECT_EQ(asUser(kVictim,
                     [&] {
                         cm::SafeSaveOptions options;
                         options.createBackup = true;
                         QString error;
                         return cm::safeSave(notes, writer("new notes\n"), options, &error) ? 0 : 1;
                     }),
              0);
    EXPECT_EQ(readBytes(notes), "new notes\n");
    EXPECT_EQ(readBytes(shared + "/notes-2.txt"), "new notes\n");
    EXPECT_EQ(readBytes(backup), "the old notes\n");
    ASSERT_EQ(::lstat(enc(backup).constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_uid, kVictim);
}

TEST_F(SafeSaveUsers, ABackupLinkInAFolderWithoutWriteAccessIsRefused) {
    // The victim may write the file (and its backup's target) but not the
    // folder: the save goes in place, and the backup's name is a link.
    const QString folder = dir.filePath("closed");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString notes = folder + "/notes.txt", backup = folder + "/notes.BAK";
    ASSERT_TRUE(write(notes, "the old notes\n", 0666));
    ASSERT_EQ(::symlink(enc(profile).constData(), enc(backup).constData()), 0);
    ASSERT_EQ(::chmod(enc(folder).constData(), 0755), 0);
    const int saved = asUser(kVictim, [&] {
        cm::SafeSaveOptions options;
        options.createBackup = true;
        QString error;
        return cm::safeSaveDetailed(notes, writer("new\n"), options, &error) == cm::SafeSaveStatus::BackupFailed ? 0
                                                                                                                 : 1;
    });
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(readBytes(profile), "the victim's profile\n");
    EXPECT_EQ(readBytes(notes), "the old notes\n");
}

// A small tmpfs, unmounted at the end.
struct SmallDisk {
    QString path;
    bool mounted = false;
    SmallDisk(const QString& where, const char* size) : path(where) {
        QDir().mkpath(path);
        mounted = ::mount("tmpfs", enc(path).constData(), "tmpfs", 0, size) == 0;
    }
    ~SmallDisk() {
        if (mounted)
            ::umount2(enc(path).constData(), MNT_DETACH);
    }
};

TEST_F(SafeSaveUsers, AnInPlaceSaveThatDoesNotFitLeavesTheOldFileWhole) {
    SmallDisk disk(dir.filePath("disk"), "size=256k");
    if (!disk.mounted)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    const QString a = disk.path + "/a.txt", b = disk.path + "/b.txt";
    const QByteArray old(40 * 1024, 'o');
    ASSERT_TRUE(write(a, old, 0644));
    ASSERT_EQ(::link(enc(a).constData(), enc(b).constData()), 0);
    // Most of the rest taken: room for the safety copy, not for the new text.
    const QString filler = disk.path + "/filler";
    {
        QFile f(filler);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (f.write(block) == block.size() && f.flush())
            ;
    }
    ASSERT_TRUE(QFile::resize(filler, QFileInfo(filler).size() - 100 * 1024));
    struct stat before, after;
    ASSERT_EQ(::stat(enc(a).constData(), &before), 0);
    ::usleep(20000);
    QString error;
    EXPECT_FALSE(cm::safeSave(a, writer(QByteArray(200 * 1024, 'n')), {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readBytes(a), old) << error.toStdString();
    // Refused before a byte of it was written: at no moment was it cut short.
    ASSERT_EQ(::stat(enc(a).constData(), &after), 0);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(readBytes(b), old);
    // No copy left behind: the old text is where it was.
    EXPECT_EQ(QDir(disk.path).entryList(QDir::Files | QDir::Hidden).size(), 3);
    // And one that fits goes in whole.
    ASSERT_TRUE(QFile::remove(filler));
    ASSERT_TRUE(cm::safeSave(a, writer(QByteArray(100 * 1024, 'n')), {}, &error)) << error.toStdString();
    EXPECT_EQ(readBytes(b), QByteArray(100 * 1024, 'n'));
}

} // namespace
