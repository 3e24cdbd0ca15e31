/*
 * Checks that RecordFile reads three-line CRLF records and drops an incomplete tail, that a column
 * lists each non-empty value once in first-seen order, that edits save back as CRLF records, and
 * that a missing file loads as empty.
 */
#include "tools/core/tool_records.h"

#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace cm {
namespace {

TEST(ToolRecords, CompleteRecordsOnlyAndColumns) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/DOSApps.dat";
    test::writeBytes(path, "make\r\n/src\r\n0110\r\nls -l\r\n\r\n0000\r\nmake\r\n/other\r\n0001\r\ntrailing\r\n");
    RecordFile f;
    QString error;
    ASSERT_TRUE(f.load(path, &error));
    EXPECT_EQ(f.count(), 3);
    // Both columns are shorter than the three records because "make" repeats and the second
    // record's folder is blank.
    EXPECT_EQ(f.column(0), QStringList({"make", "ls -l"}));
    EXPECT_EQ(f.column(1), QStringList({"/src", "/other"}));
    EXPECT_EQ(f.find(0, "ls -l"), 1);
    EXPECT_TRUE(flagAt(f.record(0)[2], 1));
    EXPECT_FALSE(flagAt(f.record(0)[2], 3));
    f.setRecord(1, {"ls -l", "/tmp", flagText({true, false, false, true})});
    f.remove(2);
    ASSERT_TRUE(f.save(path, &error));
    EXPECT_EQ(test::readBytes(path), QByteArray("make\r\n/src\r\n0110\r\nls -l\r\n/tmp\r\n1001\r\n"));
    RecordFile missing;
    EXPECT_TRUE(missing.load(dir.path() + "/none.dat", &error));
    EXPECT_EQ(missing.count(), 0);
}

} // namespace
} // namespace cm
