/*
 * Runs AsciiChartWindow against a real Editor and an IniFile built from text. Cells are clicked
 * with QTest or by index, and the tests check what is typed into the editor, when the window hides
 * and which settings get written.
 */
#include "utilities/ui/ascii_chart_window.h"
#include "platform/editor/editor.h"
#include "platform/storage/ini_file.h"

#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace cm;

namespace {

struct ChartFixture {
    explicit ChartFixture(const QByteArray& ini = {}) : settings(IniFile::fromText(ini)) {
        // The lambda hands the chart this fixture's editor. settings and editor are declared
        // before chart, so they are built before it and destroyed after it.
        chart = std::make_unique<AsciiChartWindow>(settings, [this] { return &editor; });
        chart->show();
    }
    IniFile settings;
    Editor editor;
    std::unique_ptr<AsciiChartWindow> chart;
};

} // namespace

TEST(AsciiChartWindow, ClickCloseTypesTheLiteralAndCloses) {
    ChartFixture f;
    ASSERT_TRUE(f.chart->settings().clickClose);
    // Column 4, row 1 of the chart widget: code 65, "A".
    QWidget* area = f.chart->chartArea();
    // The chart area holds 8 columns by 16 rows, and a cell's code is column*16 + row, so column
    // 4, row 1 is 65.
    const int w = area->width() / 8, h = area->height() / 16;
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(4 * w + w / 2, h + h / 2));
    EXPECT_EQ(f.editor.allText(), QStringLiteral("#65"));
    EXPECT_FALSE(f.chart->isVisible());
    // By the time the window hid, the settings had been written, including the default font size
    // 8.
    EXPECT_EQ(f.settings.readString(QStringLiteral("ASCII Chart"), QStringLiteral("Font Size")), QStringLiteral("8"));
    EXPECT_EQ(f.settings.readString(QStringLiteral("ASCII Chart"), QStringLiteral("ClickClose")), QStringLiteral("1"));
}

TEST(AsciiChartWindow, CollectedCharactersInHexAreOneUndoStep) {
    ChartFixture f("[ASCII Chart]\nClickClose=0\n");
    f.editor.setText(QStringLiteral("x"));
    f.chart->toggleHex();
    QWidget* area = f.chart->chartArea();
    const int w = area->width() / 8;
    // A click in row 0 of the chart widget hits row 0, not the strip above it.
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(4 * w + 2, 1));
    // Column 4, row 0 is code 64.
    EXPECT_EQ(f.chart->charsEdit()->text(), QStringLiteral("@"));
    f.chart->charsEdit()->clear();
    for (int index : {65, 9, 10})
        f.chart->clickCell(index);
    f.chart->toggleBase();
    // After toggleBase, cell 127 stands for 127 + 128 = 255.
    f.chart->clickCell(127);
    EXPECT_TRUE(f.chart->isVisible());
    QTest::keyClick(f.chart->charsEdit(), Qt::Key_Return);
    // Return types the collected text as hex literals at the cursor, ahead of the existing x, and
    // a single undo below removes all of it.
    EXPECT_EQ(f.editor.allText(), QStringLiteral("#$41#$9#$a#$ffx"));
    EXPECT_FALSE(f.chart->isVisible());
    // Stored escaped and still on one line, then cleared by AutoClearText.
    EXPECT_EQ(f.settings.readString(QStringLiteral("ASCII Chart"), QStringLiteral("Edit Display Text")),
              QStringLiteral("A\t\\n") + QChar(0xFF));
    EXPECT_TRUE(f.chart->charsEdit()->text().isEmpty());
    f.editor.undo();
    EXPECT_EQ(f.editor.allText(), QStringLiteral("x"));
}

TEST(AsciiChartWindow, SizeEditHintsAndEscape) {
    ChartFixture f("[ASCII Chart]\nClickClose=0\nAutoClearText=0\n");
    QTest::keyClicks(f.chart->fontSizeEdit(), QStringLiteral("25"));
    // 25 is out of range, so the size stays at the default 8.
    EXPECT_EQ(f.chart->settings().fontSize, 8);
    f.chart->fontSizeEdit()->clear();
    QTest::keyClicks(f.chart->fontSizeEdit(), QStringLiteral("12"));
    EXPECT_EQ(f.chart->settings().fontSize, 12);
    EXPECT_EQ(f.chart->hintText(10), QStringLiteral("Linefeed"));
    EXPECT_EQ(f.chart->hintText(65), QStringLiteral("A"));
    f.chart->toggleBase();
    EXPECT_EQ(f.chart->settings().fontBase, 128);
    EXPECT_EQ(f.chart->hintText(128), QString(QChar(0x20AC)));
    // With the base at 128, cell 0 collects U+20AC.
    f.chart->clickCell(0);
    QTest::keyClick(f.chart.get(), Qt::Key_Escape);
    EXPECT_FALSE(f.chart->isVisible());
    EXPECT_TRUE(f.editor.allText().isEmpty());
    EXPECT_EQ(f.chart->charsEdit()->text(), QString(QChar(0x20AC))); // AutoClearText off
}
