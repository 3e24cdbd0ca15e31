#include "platform/storage/unreadable_files.h"
#include "platform/storage/ini_file.h"
#include "platform/storage/line_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QTemporaryDir>

namespace cm {
namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that exists and cannot be read: mode 0200 for an ordinary user;
// root reads anything, so there /proc/self/mem stands in (reading it at 0 fails).
QString unreadableFile(const QTemporaryDir& dir) {
    if (::geteuid() == 0)
        return QStringLiteral("/proc/self/mem");
    const QString path = dir.filePath("locked.ini");
    put(path, "[General]\r\nReOpenLast=1\r\n");
    ::chmod(QFile::encodeName(path).constData(), 0200);
    return path;
}

TEST(UnreadableFiles, AreNotedOnceAndNeverWrittenOver) {
    QTemporaryDir dir;
    takeUnreadableFileNotices();
    const QString locked = unreadableFile(dir);
    IniFile ini(locked);
    EXPECT_TRUE(ini.isUnreadable());
    EXPECT_TRUE(readLineFile(locked).isEmpty());
    const QStringList notices = takeUnreadableFileNotices();
    ASSERT_EQ(notices.size(), 1); // one notice per file, however often read
    EXPECT_TRUE(notices[0].startsWith(locked + ": ")) << notices[0].toStdString();
    EXPECT_TRUE(takeUnreadableFileNotices().isEmpty());

    ini.writeBool("General", "ReOpenLast", false);
    EXPECT_TRUE(ini.save()); // left alone, not reported again
    if (::geteuid() != 0) {
        ::chmod(QFile::encodeName(locked).constData(), 0600);
        EXPECT_EQ(contents(locked), "[General]\r\nReOpenLast=1\r\n");
    }

    // A data file read as unreadable keeps its content through a list write.
    const QString list = dir.filePath("RecentFiles.dat");
    put(list, "/a\r\n/b\r\n");
    noteUnreadableFile(list, "Permission denied");
    EXPECT_TRUE(writeLineFile(list, {"/c"}));
    EXPECT_EQ(contents(list), "/a\r\n/b\r\n");
    takeUnreadableFileNotices();
}

TEST(LineFile, KeepsALeadingByteOrderMarkInALine) {
    QTemporaryDir dir;
    const QString path = dir.filePath("LastOpened.dat");
    const QString bomName = QString(QChar(0xFEFF)) + "/tmp/odd.txt";
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(writeLineFile(path, {bomName, "/tmp/b.txt"}));
        EXPECT_EQ(readLineFile(path), QStringList({bomName, "/tmp/b.txt"}));
    }
}

} // namespace
} // namespace cm
