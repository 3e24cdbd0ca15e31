#include "platform/files/regular_file.h"
#include "support/file_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeBytes(const QString& path, const QByteArray& data)
{
    ASSERT_TRUE(cm::test::writeBytes(path, data));
}

TEST(RegularFile, OnlyRegularFilesCount)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("a file; $x 'q' \"é\".txt");
    writeBytes(file, "hello");
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    EXPECT_TRUE(cm::isRegularFile(file));
    EXPECT_EQ(cm::regularFileSize(file), 5);
    for (const QString& other : {dir.path(), fifo, QStringLiteral("/dev/zero"),
                                 QStringLiteral("/dev/null"), dir.filePath("absent"), QString()}) {
        EXPECT_FALSE(cm::isRegularFile(other)) << other.toStdString();
        QByteArray data = "stale";
        // A FIFO without a writer must not block, /dev/zero must not run forever.
        EXPECT_EQ(cm::readRegularFile(other, &data), cm::ReadStatus::Missing) << other.toStdString();
        EXPECT_TRUE(data.isEmpty());
    }
}

TEST(RegularFile, ReadsWholeOrPrefix)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty");
    writeBytes(empty, {});
    QByteArray data;
    EXPECT_EQ(cm::readRegularFile(empty, &data), cm::ReadStatus::Ok);
    EXPECT_TRUE(data.isEmpty());

    QByteArray big(200000, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    const QString path = dir.filePath(QString(120, u'n') + "/" + QString(120, u'm') + "/" + QString(100, u'ü'));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_GT(path.size(), 300);
    writeBytes(path, big);
    EXPECT_EQ(cm::readRegularFile(path, &data), cm::ReadStatus::Ok);
    EXPECT_EQ(data, big);
    EXPECT_EQ(cm::readRegularFile(path, &data, nullptr, 65537), cm::ReadStatus::Ok);
    EXPECT_EQ(data, big.left(65537));
    EXPECT_EQ(cm::readRegularFile(path, &data, nullptr, 0), cm::ReadStatus::Ok);
    EXPECT_TRUE(data.isEmpty());
}

TEST(RegularFile, UnreadableFileFails)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads everything";
    QTemporaryDir dir;
    const QString path = dir.filePath("secret");
    writeBytes(path, "x");
    ::chmod(QFile::encodeName(path).constData(), 0);
    QByteArray data;
    QString error;
    EXPECT_EQ(cm::readRegularFile(path, &data, &error), cm::ReadStatus::Failed);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
