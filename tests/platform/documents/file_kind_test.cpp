/*
 * Checks how file contents are sorted into kinds and how a kind picks the way a file is opened.
 * classifyFileHead is fed byte arrays built by repeat and withZeros, DetectFileKind reads real
 * files made in a QTemporaryDir, and openRoute turns a kind plus two flags into a route. Each
 * table row carries a label that is streamed into the failure message, so a failing row can be
 * told apart from the rest.
 */
#include "platform/documents/file_kind.h"
#include "platform/documents/document_files.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Concatenates unit the given number of times; zero or fewer times gives an empty array.
QByteArray repeat(const QByteArray& unit, int times) {
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += unit;
    return out;
}

// 100 bytes of letters with zero bytes at the given positions.
QByteArray withZeros(std::initializer_list<int> positions) {
    // Positions index this 100-byte buffer, so 99 is its last byte and each position must stay
    // below 100.
    QByteArray data(100, 'a');
    for (int p : positions)
        data[p] = '\0';
    return data;
}

TEST(FileKind, Classification) {
    // The 8-byte unit holds four characters, each followed by a zero byte, so 20 repeats give 160
    // bytes; mid(1) drops the first byte and puts each zero before its character, as big-endian
    // order after FE FF would.
    const QByteArray utf16Body = repeat(QByteArray("h\0i\0\r\0\n\0", 8), 20);
    const QByteArray bomLines = "\xEF\xBB\xBF" + repeat("an ordinary line of text\r\n", 20);
    struct Case {
        const char* what;
        QByteArray data;
        cm::FileKind kind;
    };
    // The zero-byte rows pin a boundary: four zeros among bytes 0 to 98 make Binary, three do not,
    // and a zero at byte 99 is not looked at. The line-break rows are 120 bytes needing two breaks
    // at one per 60, so three breaks pass and one fails, while 50 tabs divide to zero breaks
    // needed.
    const Case cases[] = {
        {"CRLF text", "abc\r\ndef\r\n", cm::FileKind::Text},
        {"4 zero bytes in 100", withZeros({3, 20, 50, 98}), cm::FileKind::Binary},
        {"3 zero bytes in 100", withZeros({3, 20, 50}), cm::FileKind::Text},
        {"zero as the unexamined last byte", withZeros({3, 20, 50, 99}), cm::FileKind::Text},
        {"UTF-16 LE with BOM", "\xFF\xFE" + utf16Body, cm::FileKind::Utf16},
        {"UTF-16 BE with BOM", "\xFE\xFF" + utf16Body.mid(1), cm::FileKind::Utf16},
        {"UTF-16 without BOM", utf16Body, cm::FileKind::Binary},
        {"UTF-8 BOM with line breaks", bomLines, cm::FileKind::Utf8},
        {"UTF-8 BOM, one long line", "\xEF\xBB\xBF" + QByteArray(500, 'x') + "\n", cm::FileKind::Text},
        {"high bytes, single bangs", repeat("\xE9!", 30), cm::FileKind::Text},
        {"high bytes, runs of bangs", repeat("\xE9\xE9\xE9!!!", 10), cm::FileKind::Binary},
        {"code page text, a break per 60", repeat(QByteArray(39, '\xE9') + "\n", 3), cm::FileKind::Text},
        {"code page text, too few breaks", QByteArray(119, '\xE9') + "\n", cm::FileKind::Binary},
        {"0x7F is no control byte", repeat("\t\x7F\x7F", 33), cm::FileKind::Text},
        {"tabs only", QByteArray(120, '\t'), cm::FileKind::Binary},
        {"50 tabs: n / 60 is 0", QByteArray(50, '\t'), cm::FileKind::Text},
        {"single 0x00 byte", QByteArray(1, '\0'), cm::FileKind::Text},
        {"empty", QByteArray(), cm::FileKind::Empty},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cm::classifyFileHead(c.data), c.kind) << c.what;
}

TEST(FileKind, OnDisk) {
    QTemporaryDir dir;
    auto write = [&](const QString& name, const QByteArray& data) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return dir.filePath(name);
    };
    EXPECT_EQ(cm::DetectFileKind(write("text.txt", "abc\r\ndef\r\n")), cm::FileKind::Text);
    EXPECT_EQ(cm::DetectFileKind(write("empty", {})), cm::FileKind::Empty);
    EXPECT_EQ(cm::DetectFileKind(write("bin", withZeros({1, 2, 3, 4}))), cm::FileKind::Binary);
    // Only the first 65,537 bytes count.
    EXPECT_EQ(cm::DetectFileKind(write("tail", QByteArray(65536, 'a') + QByteArray(100000, '\0'))), cm::FileKind::Text);
    // Sizes past 2 GiB (a sparse file: nothing is allocated).
    const QString huge = write("huge", "text\n");
    // 5 << 29 is 2,684,354,560, so the file becomes 2,684,354,563 bytes, more than a signed 32-bit
    // int can hold.
    ASSERT_TRUE(QFile::resize(huge, (qint64(5) << 29) + 3));
    EXPECT_EQ(cm::regularFileSize(huge), (qint64(5) << 29) + 3);
    EXPECT_EQ(cm::DetectFileKind(huge), cm::FileKind::Binary);
    EXPECT_EQ(cm::DetectFileKind(dir.filePath("absent")), cm::FileKind::Missing);
    // A directory, a FIFO and the /dev/zero device all come back as Missing, the same as an absent
    // path.
    EXPECT_EQ(cm::DetectFileKind(dir.path()), cm::FileKind::Missing);
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(cm::DetectFileKind(fifo), cm::FileKind::Missing);
    EXPECT_EQ(cm::DetectFileKind("/dev/zero"), cm::FileKind::Missing);
}

TEST(FileKind, OpenRoutes) {
    using K = cm::FileKind;
    using R = cm::OpenRoute;
    struct Case {
        K kind;
        bool alwaysHex;
        bool noConfirm;
        R route;
    };
    // Text, Utf8, Utf16 and Empty open as text whatever the flags; Binary asks only when both
    // flags are false and goes to Hex if either is set; Missing always gives NotFound.
    const Case cases[] = {
        {K::Text, true, true, R::Text},        {K::Utf8, false, false, R::Text},
        {K::Utf16, true, false, R::Text},      {K::Binary, false, false, R::AskBinary},
        {K::Binary, true, false, R::Hex},      {K::Binary, false, true, R::Hex},
        {K::Empty, false, false, R::Text},     {K::Empty, true, true, R::Text},
        {K::Missing, true, true, R::NotFound},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cm::openRoute(c.kind, c.alwaysHex, c.noConfirm), c.route) << int(c.kind);
}

} // namespace
