/*
 * Tests TemplateStore, which keeps 100 numbered slots in a data file: names under [Templates] as
 * "n=name" and each slot's lines under a section "[n]" as "index=text". Reads return text
 * untrimmed, and write() rewrites the file at once, moving the slot's section to the end.
 */
#include "workspace/core/templates.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace cm;

namespace {
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

TEST(Templates, ReadsNamesAndLinesUntrimmed) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Templates.dat"));
    // Values are the text after the first '=', untrimmed ("2=a=b" gives "a=b"), a line without '='
    // is kept whole, and the second [7] section is ignored because only the first is read.
    writeAll(path,
             "[Templates]\r\n0=Header\r\n7=Seven\r\n\r\n[7]\r\n0=  indented\r\n1=\r\n2=a=b\r\n\x1a\r\nno key\r\n"
             "\r\n[7]\r\n0=ignored duplicate\r\n");
    TemplateStore store(path);
    const QStringList names = store.names();
    // names() always has 100 entries, with unused slots empty.
    ASSERT_EQ(names.size(), 100);
    EXPECT_EQ(names[0], QStringLiteral("Header"));
    EXPECT_EQ(names[7], QStringLiteral("Seven"));
    EXPECT_TRUE(names[1].isEmpty());
    const Template t = store.read(7);
    EXPECT_EQ(t.lines, (QStringList{"  indented", "", "a=b", "no key"}));
    // Lines are joined with the given line end, and one more follows the last line.
    EXPECT_EQ(TemplateStore::insertionText(t, QStringLiteral("\r\n")),
              QStringLiteral("  indented\r\n\r\na=b\r\nno key\r\n"));
    // Slot 100 is past the range 0 to 99 and yields an empty template, as does the unused slot 3.
    EXPECT_TRUE(store.read(100).lines.isEmpty());
    EXPECT_TRUE(store.read(3).lines.isEmpty());
    // Formats "n: name"; an empty name still leaves the ": ".
    EXPECT_EQ(TemplateStore::entryText(3, QString()), QStringLiteral("3: "));
}

TEST(Templates, WriteMovesTheSectionToTheEndAndKeepsLongLines) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Templates.dat"));
    writeAll(path, "[Templates]\r\n3=Three\r\n\r\n[3]\r\n0=old\r\n\r\n[5]\r\n0=five\r\n");
    TemplateStore store(path);
    const QString longLine(300, QLatin1Char('y'));
    ASSERT_TRUE(store.write(3, {QStringLiteral("New"), {QStringLiteral(" a "), QString(), longLine}}));
    // The name key is changed in place, while [3] moves after [5] with a blank line before its
    // header; lines are renumbered from 0, stay untrimmed and are not cut at 300 characters.
    EXPECT_EQ(readAll(path),
              "[Templates]\r\n3=New\r\n\r\n[5]\r\n0=five\r\n\r\n[3]\r\n0= a \r\n1=\r\n2=" + longLine.toUtf8() + "\r\n");
    EXPECT_EQ(store.read(3).lines, (QStringList{" a ", "", longLine}));

    // An empty name drops the key; no lines drop the section.
    ASSERT_TRUE(store.write(3, {}));
    // The "3=" key and the [3] section are both gone, but the blank separator lines remain.
    EXPECT_EQ(readAll(path), "[Templates]\r\n\r\n[5]\r\n0=five\r\n\r\n");
    EXPECT_TRUE(store.names()[3].isEmpty());
}
