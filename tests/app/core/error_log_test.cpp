/*
 * Tests the error log. errorLogLine writes the time in the system locale's short date and time
 * formats and replaces the message's newline with a blank. appendErrorLog adds one CRLF-ended line
 * per call and returns false when the folder does not exist.
 */
#include "app/core/error_log.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

TEST(ErrorLog, LineFormat) {
    // The default locale is set to C, yet the expected text uses QLocale::system(), so the line
    // must follow the system locale and not the default one.
    QLocale::setDefault(QLocale::c());
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    const QString line = cm::errorLogLine(when, "Access violation\nat x");
    const QLocale loc = QLocale::system();
    EXPECT_EQ(line, "[" + loc.toString(when.date(), QLocale::ShortFormat) + " at " +
                        loc.toString(when.time(), QLocale::ShortFormat) + "] Access violation at x");
}

TEST(ErrorLog, AppendsOneLinePerFailure) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Errors.log");
    ASSERT_TRUE(cm::appendErrorLog(path, "first"));
    ASSERT_TRUE(cm::appendErrorLog(path, "second"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // Two lines ending in "\r\n", split on '\n', leave an empty third piece after the last
    // newline.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(QString::fromUtf8(lines[0]).contains(QRegularExpression(R"(^\[.+ at .+\] first\r$)")));
    EXPECT_TRUE(lines[1].endsWith("] second\r"));
    EXPECT_FALSE(cm::appendErrorLog(dir.filePath("missing/Errors.log"), "x"));
}
