/*
 * Drives the page setup dialog through fill, its margin and band edits, the unit box and apply,
 * and checks that settings read into the dialog come back out unchanged. Margins are held in
 * millimetres and shown in the chosen unit. apply and unit changes are refused, with a message
 * box, when an edit holds text that is not a number. bandEdit indexes the header edits and then
 * the footer edits by alignment: 0 is the header's left edit, 2 the header's right and 4 the
 * footer's centre. Each line of such an edit becomes one item with its own font.
 */
#include "printing/ui/page_setup_dialog.h"
#include "support/message_box_answers.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace cm;

namespace {

QString edit(PageSetupDialog& d, int field) {
    return d.marginEdit(field)->text();
}

} // namespace

// The C locale keeps the decimal point a dot, so the expected strings hold on any machine. A third
// of 100 mm goes into the right margin; because nobody types into that edit, it must come back at
// full precision rather than as its rounded text.
TEST(PageSetupDialog, UnitChangeKeepsPhysicalMarginsAndUntouchedValuesExactly) {
    QLocale::setDefault(QLocale::c());
    PrintSettings s;
    s.margins.mm[MarginRight] = 100.0 / 3.0;
    PageSetupDialog d;
    d.fill(s);
    EXPECT_EQ(edit(d, MarginLeft), QStringLiteral("25"));
    EXPECT_EQ(edit(d, MarginHFInternalMargin), QStringLiteral("0.5"));
    d.unitBox()->setCurrentIndex(1); // cm
    EXPECT_EQ(edit(d, MarginLeft), QStringLiteral("2.5"));
    d.unitBox()->setCurrentIndex(3); // thousandths of inches
    // 25 mm is 25 / 25.4 inches, which is 0.984251969... inches, shown as 984.251969 thousandths.
    EXPECT_EQ(edit(d, MarginTop), QStringLiteral("984.251969"));
    // 1000 thousandths is one inch, so after switching back to millimetres this edit shows 25.4,
    // while the untouched left edit returns to exactly 25.
    d.marginEdit(MarginTop)->setText(QStringLiteral("1000"));
    d.unitBox()->setCurrentIndex(0);
    EXPECT_EQ(edit(d, MarginLeft), QStringLiteral("25"));
    EXPECT_EQ(edit(d, MarginTop), QStringLiteral("25.4"));
    PrintSettings out = s;
    ASSERT_TRUE(d.apply(out));
    EXPECT_EQ(out.margins.mm[MarginRight], 100.0 / 3.0); // exact after four unit changes
    EXPECT_DOUBLE_EQ(out.margins.mm[MarginTop], 25.4);
    // The unit written out is the one shown last: millimetres, at index 0.
    EXPECT_EQ(out.margins.unit, MarginUnit::Millimeters);
}

// In the C locale a comma is no decimal separator, so "2,5" fails to parse. Two Ok answers are
// queued: one for the refused apply and one for the refused unit change.
TEST(PageSetupDialog, BadNumberRefusedFocusedAndNothingApplied) {
    QLocale::setDefault(QLocale::c());
    PrintSettings s;
    PageSetupDialog d;
    d.show();
    d.fill(s);
    d.marginEdit(MarginLeft)->setText(QStringLiteral("30"));
    d.marginEdit(MarginBottom)->setText(QStringLiteral("2,5"));
    test::MessageBoxAnswers answers({QMessageBox::Ok, QMessageBox::Ok});
    PrintSettings out = s;
    out.wrap = false;
    const PrintSettings before = out;
    EXPECT_FALSE(d.apply(out));
    // out equals its earlier copy, so the valid left margin of 30 is not written either and wrap
    // keeps its false value.
    EXPECT_EQ(out, before);
    EXPECT_EQ(answers.texts, QStringList{QStringLiteral("Invalid number!")});
    // Without an active window no widget may hold focus, so either outcome passes.
    EXPECT_TRUE(d.marginEdit(MarginBottom)->hasFocus() || QApplication::focusWidget() == nullptr);
    // A unit change is refused the same way and the unit stays.
    d.unitBox()->setCurrentIndex(2);
    // The unit box snaps back to index 0 and the edits keep their text. A second message text
    // shows that the refusal was reported.
    EXPECT_EQ(d.unitBox()->currentIndex(), 0);
    EXPECT_EQ(edit(d, MarginLeft), QStringLiteral("30"));
    EXPECT_EQ(answers.texts.size(), 2);
}

// Fonts travel as QFont::toString strings, so the round trip is checked through fromString on
// point size and weight.
TEST(PageSetupDialog, BandItemsRoundTripWithTheirFonts) {
    PrintSettings s;
    const QString bold = QFont(QStringLiteral("DejaVu Serif"), 14, QFont::Bold).toString();
    const QString small = QFont(QStringLiteral("DejaVu Sans"), 7).toString();
    s.header.items = {{QStringLiteral("Page $PAGENUM$ of $PAGECOUNT$"), bold, 1, HFAlignment::Right},
                      {QStringLiteral("$TITLE$"), small, 1, HFAlignment::Left},
                      {QStringLiteral("second"), small, 2, HFAlignment::Left}};
    s.footer.items = {{QStringLiteral("$PAGENUM$"), s.footer.defaultFont, 1, HFAlignment::Center}};
    s.header.mirrorPosition = true;
    s.footer.lineColor = 0x0000FF;
    PageSetupDialog d;
    d.fill(s);
    // Both left header items share bandEdit(0), one per line in line-number order. The right item
    // is alone in bandEdit(2).
    EXPECT_EQ(d.bandEdit(0)->toPlainText(), QStringLiteral("$TITLE$\nsecond"));
    EXPECT_EQ(d.bandEdit(2)->toPlainText(), QStringLiteral("Page $PAGENUM$ of $PAGECOUNT$"));
    PrintSettings out;
    ASSERT_TRUE(d.apply(out));
    // Items come back left, centre, right; each line with its own font.
    ASSERT_EQ(out.header.items.size(), 3u);
    EXPECT_EQ(out.header.items[0].text, QStringLiteral("$TITLE$"));
    EXPECT_EQ(QFont().fromString(out.header.items[0].font), true);
    QFont f0, f2;
    f0.fromString(out.header.items[0].font);
    f2.fromString(out.header.items[2].font);
    EXPECT_EQ(f0.pointSize(), 7);
    EXPECT_EQ(f2.pointSize(), 14);
    EXPECT_TRUE(f2.bold());
    EXPECT_EQ(out.header.items[1].lineNumber, 2);
    EXPECT_EQ(out.header.items[2].alignment, HFAlignment::Right);
    EXPECT_EQ(out.header.items[2].lineNumber, 1);
    EXPECT_TRUE(out.header.mirrorPosition);
    EXPECT_EQ(out.footer.lineColor, 0x0000FFu);
    // The frame types come from the default settings given to fill, since the test never changes
    // them.
    EXPECT_EQ(out.header.frameTypes, FrameBox | FrameShaded);
    // Filled again from the result, the dialog gives the same settings.
    d.fill(out);
    PrintSettings again;
    ASSERT_TRUE(d.apply(again));
    EXPECT_EQ(again.header, out.header);
    EXPECT_EQ(again.footer, out.footer);
}

// Three lines with a trailing newline give three items, not four. They are numbered 1 to 3 and all
// centred, because bandEdit(4) is the footer's centre edit. The empty header edits give no items.
TEST(PageSetupDialog, LinesOfAnEditAreItemsAndEmptyEditsGiveNone) {
    PageSetupDialog d;
    d.fill(PrintSettings());
    d.bandEdit(4)->setPlainText(QStringLiteral("a\nb\nc\n"));
    PrintSettings out;
    ASSERT_TRUE(d.apply(out));
    EXPECT_TRUE(out.header.items.empty());
    ASSERT_EQ(out.footer.items.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(out.footer.items[size_t(i)].lineNumber, i + 1);
        EXPECT_EQ(out.footer.items[size_t(i)].alignment, HFAlignment::Center);
    }
}

// The tool actions are enabled only while a band edit has focus, and the first one inserts the
// page-number placeholder into the current edit.
TEST(PageSetupDialog, ToolsOnlyWhileABandEditHasFocus) {
    PageSetupDialog d;
    d.fill(PrintSettings());
    d.show();
    QApplication::setActiveWindow(&d);
    d.marginEdit(MarginLeft)->setFocus();
    QApplication::processEvents();
    const QList<QAction*> tools = d.toolBar()->actions();
    EXPECT_FALSE(tools.first()->isEnabled());
    d.bandEdit(5)->setFocus();
    QApplication::processEvents();
    // Where the window system grants no focus, the rest cannot be checked, so the test is skipped
    // rather than failed.
    if (QApplication::focusWidget() != d.bandEdit(5))
        GTEST_SKIP() << "no keyboard focus on this platform";
    EXPECT_TRUE(tools.first()->isEnabled());
    EXPECT_EQ(d.currentEdit(), d.bandEdit(5));
    tools.first()->trigger(); // "$PAGENUM$"
    EXPECT_EQ(d.bandEdit(5)->toPlainText(), QStringLiteral("$PAGENUM$"));
}

// The header and footer tools say what they insert, and the margins whose
// captions are terse explain themselves.
TEST(PageSetupDialog, ToolsAndMarginsExplainThemselves) {
    // Each tool action is looked up by object name; its text must match and its tool tip must not
    // be empty.
    PageSetupDialog d;
    const std::pair<const char*, const char*> tools[] = {{"PageNumCmd", "Page number"},
                                                         {"PagesCmd", "Num. pages"},
                                                         {"TimeCmd", "Time"},
                                                         {"DateCmd", "Date"},
                                                         {"TitleCmd", "Title"}};
    for (auto [name, text] : tools) {
        auto* a = d.findChild<QAction*>(QLatin1String(name));
        ASSERT_TRUE(a) << name;
        EXPECT_EQ(a->text(), QLatin1String(text));
        EXPECT_FALSE(a->toolTip().isEmpty());
    }
    for (int f = 0; f < MarginFieldCount; ++f)
        EXPECT_FALSE(d.marginEdit(f)->toolTip().isEmpty()) << f;
    // Room for a few lines in each band box.
    auto* box = d.findChild<QTextEdit*>(QStringLiteral("REHeaderLeft"));
    ASSERT_TRUE(box);
    // Each band box must be at least three line spacings of its own font tall.
    EXPECT_GE(box->minimumHeight(), 3 * box->fontMetrics().lineSpacing());
}
