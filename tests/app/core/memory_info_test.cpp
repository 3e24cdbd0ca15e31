/*
 * Tests that parseMemInfo reads MemTotal and MemAvailable, given in kB, as bytes and ignores other
 * lines, giving -1 when MemTotal is absent. formatKilobytes divides by 1024, rounds down, groups
 * digits by the default locale and returns an empty string for -1.
 */
#include "app/core/memory_info.h"

#include <gtest/gtest.h>
#include <QLocale>

TEST(MemoryInfo, ParsesTheKernelsFiguresAndFormatsKilobytes) {
    const cm::MemoryInfo info = cm::parseMemInfo(
        "MemTotal:       16318364 kB\nMemFree:          123456 kB\nMemAvailable:    8123456 kB\nnonsense\n");
    EXPECT_EQ(info.totalBytes, 16318364LL * 1024);
    EXPECT_EQ(info.availableBytes, 8123456LL * 1024);
    EXPECT_EQ(cm::parseMemInfo("MemFree: 1 kB\n").totalBytes, -1);

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(cm::formatKilobytes(16318364LL * 1024), "16,318,364 KB");
    // 1023 bytes is less than one kilobyte and rounds down to 0.
    EXPECT_EQ(cm::formatKilobytes(1023), "0 KB");
    EXPECT_EQ(cm::formatKilobytes(-1), "");
    QLocale::setDefault(QLocale::system());
    EXPECT_GT(cm::readMemoryInfo().totalBytes, 0);
}
