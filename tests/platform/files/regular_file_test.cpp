/*
 * Checks readRegularFile, isRegularFile, regularFileSize, PageBuffer and prefaultPages on real
 * files in temporary folders. Anything that is not a regular file must be reported as Missing with
 * emptied outputs. Whole files or prefixes must read back byte for byte into a QByteArray or a
 * PageBuffer. An unreadable file must give Failed with a message.
 */
#include "platform/files/regular_file.h"
#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// ASSERT_TRUE in a void helper returns only from the helper, so the calling test carries on after
// a failed write.
void writeBytes(const QString& path, const QByteArray& data) {
    ASSERT_TRUE(cm::test::writeBytes(path, data));
}

TEST(RegularFile, OnlyRegularFilesCount) {
    QTemporaryDir dir;
    // The name holds spaces, quotes, a semicolon, a dollar sign and a non-ASCII letter, so any
    // shell-style handling of the path would show.
    const QString file = dir.filePath("a file; $x 'q' \"é\".txt");
    writeBytes(file, "hello");
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    EXPECT_TRUE(cm::isRegularFile(file));
    EXPECT_EQ(cm::regularFileSize(file), 5);
    for (const QString& other : {dir.path(), fifo, QStringLiteral("/dev/zero"), QStringLiteral("/dev/null"),
                                 dir.filePath("absent"), QString()}) {
        EXPECT_FALSE(cm::isRegularFile(other)) << other.toStdString();
        // The outputs start out non-empty (stale and 7), so the test can see that a Missing result
        // also clears them.
        QByteArray data = "stale";
        // A FIFO without a writer must not block, /dev/zero must not run forever.
        EXPECT_EQ(cm::readRegularFile(other, &data), cm::ReadStatus::Missing) << other.toStdString();
        EXPECT_TRUE(data.isEmpty());
        cm::PageBuffer pages;
        size_t length = 7;
        EXPECT_EQ(cm::readRegularFile(other, &pages, &length), cm::ReadStatus::Missing) << other.toStdString();
        EXPECT_EQ(length, 0u);
    }
}

TEST(RegularFile, ReadsWholeOrPrefix) {
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty");
    writeBytes(empty, {});
    QByteArray data;
    EXPECT_EQ(cm::readRegularFile(empty, &data), cm::ReadStatus::Ok);
    EXPECT_TRUE(data.isEmpty());

    // Each byte is i*7 truncated to char, so NUL and all other byte values occur, and a shifted or
    // short read would show.
    QByteArray big(200000, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    // Three folder levels of 120, 120 and 100 characters give a path over 300 characters with
    // non-ASCII parts.
    const QString path = dir.filePath(QString(120, u'n') + "/" + QString(120, u'm') + "/" + QString(100, u'ü'));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_GT(path.size(), 300);
    writeBytes(path, big);
    EXPECT_EQ(cm::readRegularFile(path, &data), cm::ReadStatus::Ok);
    EXPECT_EQ(data, big);
    // The fourth argument caps the bytes read: 65537 is one past 64 KiB, and 0 reads nothing yet
    // still succeeds.
    EXPECT_EQ(cm::readRegularFile(path, &data, nullptr, 65537), cm::ReadStatus::Ok);
    EXPECT_EQ(data, big.left(65537));
    EXPECT_EQ(cm::readRegularFile(path, &data, nullptr, 0), cm::ReadStatus::Ok);
    EXPECT_TRUE(data.isEmpty());

    // Onto pages: small files from the heap, large ones on mapped pages.
    const QString large = dir.filePath("large");
    // Sixteen copies, 3200000 bytes in all, make the large case beside the empty and 200000-byte
    // files.
    writeBytes(large, big.repeated(16));
    for (const QString& file : {empty, path, large}) {
        QByteArray expected;
        ASSERT_EQ(cm::readRegularFile(file, &expected), cm::ReadStatus::Ok);
        cm::PageBuffer pages;
        size_t length = 0;
        EXPECT_EQ(cm::readRegularFile(file, &pages, &length), cm::ReadStatus::Ok);
        // Only the first length bytes of the buffer are compared with the QByteArray read.
        EXPECT_EQ(QByteArray(pages.data(), qsizetype(length)), expected) << file.toStdString();
    }
}

// Fresh page buffers are zeroed at every size; a moved one is empty.
TEST(PageMemory, BuffersAreZeroedAndMoveTheirPages) {
    // The sizes are zero, under a page, 512 KiB, and just over 3 MiB.
    for (size_t size : {size_t(0), size_t(100), size_t(512 << 10), size_t(3 << 20) + 5}) {
        cm::PageBuffer buffer(size);
        // Even a zero-size buffer has a non-null data pointer.
        ASSERT_NE(buffer.data(), nullptr);
        EXPECT_EQ(buffer.size(), size);
        EXPECT_EQ(std::count(buffer.data(), buffer.data() + size, '\0'), qsizetype(size)) << size;
        std::fill(buffer.data(), buffer.data() + size, 'x');
        char* const at = buffer.data();
        // A move hands over the same memory instead of copying it, and leaves the source with null
        // data and size 0.
        cm::PageBuffer moved(std::move(buffer));
        EXPECT_EQ(moved.data(), at);
        EXPECT_EQ(buffer.data(), nullptr);
        EXPECT_EQ(buffer.size(), 0u);
    }
    // Mapping the pages of a block in advance keeps what it holds.
    std::vector<char> block(1 << 20);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = char(i * 13);
    // Starting 3 bytes into the block makes the range unaligned. The check below steps 4093 bytes
    // at a time, so it samples successive pages at shifting offsets.
    cm::prefaultPages(block.data() + 3, block.size() - 3);
    for (size_t i = 0; i < block.size(); i += 4093)
        ASSERT_EQ(block[i], char(i * 13)) << i;
}

TEST(RegularFile, UnreadableFileFails) {
    // A root process ignores mode 0, so the read would succeed.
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
