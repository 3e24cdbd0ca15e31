/*
 * Checks the compare-file helpers. SplitLines treats CR LF, LF and a lone CR each as a break and
 * drops one trailing break. LoadCompareFile decodes a file into Unicode lines plus a UTF-8 byte
 * copy that the comparison runs on, and records its format. SaveCompareLines then writes the lines
 * back byte for byte in the original encoding and line endings.
 */
#include "compare/core/compare_file.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace cm;

TEST(CompareFile, SplitsAtEveryLineBreakStyle) {
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\n"), QStringList{"a"});
    // Only the final break is dropped, so two trailing LFs leave one empty line.
    EXPECT_EQ(SplitLines("a\n\n"), (QStringList{"a", ""}));
    EXPECT_EQ(SplitLines(""), QStringList{});
}

TEST(CompareFile, SaveKeepsEncodingAndLineEndings) {
    QTemporaryDir dir;
    const QString path = dir.filePath("f.txt");
    const QByteArray original = "caf\xe9\r\nx\r\n"; // ANSI with CR LF
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    CompareFile file;
    ASSERT_EQ(LoadCompareFile(path, &file), ReadStatus::Ok);
    EXPECT_EQ(file.lines, (QStringList{QString::fromUtf8("caf\u00e9"), "x"}));
    // The lines the comparison runs on are the decoded ones.
    ASSERT_EQ(file.text->count(), 2);
    EXPECT_EQ(file.text->line(0), QByteArray("caf\xc3\xa9"));
    EXPECT_EQ(file.text->line(1), QByteArray("x"));
    QString error;
    // The saved bytes must equal the original, with the Latin-1 byte and the CR LF pairs restored
    // from the recorded format.
    ASSERT_TRUE(SaveCompareLines(path, file.lines, file.format, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), original);
    // A path that does not exist is reported as Missing rather than as a read failure.
    EXPECT_EQ(LoadCompareFile(dir.filePath("missing"), &file), ReadStatus::Missing);
}
