/*
 * Drives CompareForm end to end through its public calls and named actions. The tests load two
 * files, run the background compare and wait for it, then read the aligned views back. They also
 * navigate and copy blocks, save, report, cancel, reload changed files, round-trip settings and
 * replace text. The fixture sends settings to a temporary directory and replaces the Ask prompt
 * with a stub. Most tests start from compareAbc and check the views through dump.
 */
#include "compare/ui/compare_form.h"
#include "compare/ui/compare_overview.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace cm;

namespace {
class CompareFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This is set before the form is built so the settings it reads or writes go to the
        // temporary directory, where the settings test later finds Calamint/Calamint.ini.
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        form = std::make_unique<CompareForm>();
        // Ask stands in for the yes/no question dialog. Every text is kept in questions, and the
        // reply is whatever answer holds at that moment: true unless a test changes it.
        form->Ask = [this](const QString& text) {
            questions << text;
            return answer;
        };
        form->show();
    }
    // Overwrites any existing file of that name, which the reload test relies on when it rewrites
    // two.txt.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Sets the modification time to now plus the given seconds; the reload test uses 60 and then
    // 120 so each rewrite carries a distinct, later time.
    static void touch(const QString& path, int seconds) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(seconds), QFileDevice::FileModificationTime));
    }
    // Renders one side as kind, text, colon and tag per row, joined with '|'. The kind comes from
    // the row's back colour, checked against AddColor, ModColor and DelColor in that order, with a
    // space for an unmarked row. For example, ' a:1|~b:2' is an unchanged a tagged 1 followed by a
    // modified b tagged 2.
    QString dump(int side) const {
        QString s;
        const TLines& l = form->View(side)->Lines();
        for (int i = 0; i < l.Count(); ++i) {
            const ColorRef c = l.GetLineObj(i).BackColor;
            const char* kind = c == form->AddColor ? "+" : c == form->ModColor ? "~" : c == form->DelColor ? "-" : " ";
            s += QStringLiteral("%1%2:%3|").arg(kind, l.Strings(i)).arg(l.GetLineObj(i).Tag);
        }
        // Removes the separator left after the last row.
        s.chop(1);
        return s;
    }
    // The left side is a, b, c with CR LF and the right is a, X, Y, c with LF. This gives one
    // modified pair (b against X) and one added line (Y). A failed ASSERT here only leaves this
    // helper, so callers' own checks then fail.
    void compareAbc() {
        ASSERT_TRUE(form->LoadFile(0, write("one.txt", "a\r\nb\r\nc\r\n")));
        ASSERT_TRUE(form->LoadFile(1, write("two.txt", "a\nX\nY\nc\n")));
        form->Compare();
        // Compare returns before the run ends, so the views are read only after waiting.
        form->WaitForCompare();
        ASSERT_TRUE(form->Compared());
    }

    QTemporaryDir dir;
    std::unique_ptr<CompareForm> form;
    QStringList questions;
    bool answer = true;
};
} // namespace

TEST_F(CompareFormTest, AlignedViewWithFillersTagsAndStatus) {
    compareAbc();
    // The left gets an empty filler tagged 0, marked as added, opposite Y so the rows stay
    // aligned. Tags follow file line numbers, so the right's c is 4.
    EXPECT_EQ(dump(0), " a:1|~b:2|+:0| c:3");
    EXPECT_EQ(dump(1), " a:1|~X:2|+Y:3| c:4");
    EXPECT_EQ(form->StatusText(), "  Changes: 2 ");
    EXPECT_TRUE(form->Action("NextDiff")->isEnabled());

    // Only the modified and added rows remain on both sides.
    form->Action("ShowDiffsOnly")->trigger();
    EXPECT_EQ(dump(0), "~b:2|+:0");
    EXPECT_EQ(dump(1), "~X:2|+Y:3");
}

TEST_F(CompareFormTest, OptionsNoteInStatus) {
    form->Action("IgnoreCase")->setChecked(true);
    form->Action("IgnoreBlanks")->setChecked(true);
    compareAbc();
    // Checked options are appended to the status in parentheses after the change count.
    EXPECT_EQ(form->StatusText(), "  Changes: 2   (Case Ignored, Blanks Ignored)");
}

TEST_F(CompareFormTest, NextDifferenceWalksTheBlocks) {
    compareAbc();
    CodeEditor* left = form->View(0);
    left->setFocus();
    ASSERT_TRUE(left->hasFocus());
    // NextDifference moves the caret of the focused view, which is why focus is asserted first.
    // Rows 1 and 2 start the two blocks, and past the last block the caret stays put.
    form->NextDifference();
    EXPECT_EQ(left->core().CaretPt().y(), 1);
    form->NextDifference();
    EXPECT_EQ(left->core().CaretPt().y(), 2);
    form->NextDifference(); // beeps
    EXPECT_EQ(left->core().CaretPt().y(), 2);
    form->PrevDifference();
    EXPECT_EQ(left->core().CaretPt().y(), 1);
}

TEST_F(CompareFormTest, CopyBlockRightReplacesThePartnerAndMarksTheSide) {
    compareAbc();
    QGuiApplication::clipboard()->setText("keep me");
    CodeEditor* left = form->View(0);
    left->setFocus();
    // Row 1 is inside the modified block; copying it right puts b in place of X while the added Y
    // below stays.
    left->core().SetCaretPt({0, 1});
    EXPECT_TRUE(form->Action("CopyBlockRight")->isEnabled());
    EXPECT_FALSE(form->Action("SaveFile2")->isEnabled());
    form->CopyBlock(0);
    EXPECT_EQ(form->View(1)->Lines().Strings(1), "b");
    EXPECT_EQ(form->View(1)->Lines().Strings(2), "Y");
    EXPECT_TRUE(form->Action("SaveFile2")->isEnabled());
    // The copy must leave the text already on the clipboard untouched.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "keep me");
}

TEST_F(CompareFormTest, SavingASideLeavesFillersOutAndKeepsLineEnds) {
    compareAbc();
    CodeEditor* left = form->View(0);
    // Row 1 is replaced in place. The saved file leaves out the filler at row 2 and keeps the left
    // file's CR LF endings.
    left->Lines().Put(1, "edited");
    const QString target = dir.filePath("saved.txt");
    QString error;
    ASSERT_TRUE(form->SaveSide(0, target, &error)) << error.toStdString();
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "a\r\nedited\r\nc\r\n");
    EXPECT_FALSE(form->Compared()); // reloaded
}

TEST_F(CompareFormTest, ReportAfterEditsReadsMissingRightLinesAsEmpty) {
    compareAbc();
    // The argument becomes part of the heading. After the first eight lines, each block gets a
    // title framed by 80 '=' characters, then left lines prefixed '- ' and right lines prefixed '+
    // '.
    const QStringList report = form->ReportLines("NOW");
    EXPECT_EQ(report.first(), "Difference Report - NOW");
    EXPECT_EQ(report.mid(8), (QStringList{QString(80, '='), "Lines modified at 2", QString(80, '='), "- b", "+ X",
                                          QString(80, '='), "Lines added at 3", QString(80, '='), "+ Y"}));
    // Row 3 is deleted before row 2 so each index still names the intended line, first c and then
    // Y. That leaves the added block with no right line, which reads as empty.
    form->View(1)->Lines().Delete(3);
    form->View(1)->Lines().Delete(2);
    EXPECT_EQ(form->ReportLines("NOW").last(), "+ ");
}

TEST_F(CompareFormTest, CommandsBlockedWhileComparingAndCancelLeavesViews) {
    QByteArray a, b;
    // With 4000 lines on each side and no line shared, the compare stays busy long enough to be
    // seen mid-run. It finishes as one modified block, hence one change.
    for (int i = 0; i < 4000; ++i) {
        a += "left " + QByteArray::number(i) + "\n";
        b += "right " + QByteArray::number(i) + "\n";
    }
    ASSERT_TRUE(form->LoadFile(0, write("big1.txt", a)));
    ASSERT_TRUE(form->LoadFile(1, write("big2.txt", b)));
    form->Compare();
    ASSERT_TRUE(form->IsComparing());
    // While comparing, the open and compare actions are off, the views are read-only and LoadFile
    // refuses.
    EXPECT_FALSE(form->Action("OpenFile1")->isEnabled());
    EXPECT_FALSE(form->Action("Compare")->isEnabled());
    EXPECT_TRUE(form->View(0)->ReadOnly());
    EXPECT_FALSE(form->LoadFile(0, dir.filePath("big2.txt")));
    // Closing is refused mid-run, and Esc cancels instead of closing. After the wait, the views
    // keep their loaded text and become editable again.
    form->close();
    EXPECT_TRUE(form->isVisible());
    QTest::keyClick(form->View(0), Qt::Key_Escape); // Esc cancels, does not close
    EXPECT_TRUE(form->isVisible());
    form->WaitForCompare();
    EXPECT_FALSE(form->Compared());
    EXPECT_EQ(form->StatusText(), "Compare cancelled.");
    EXPECT_EQ(form->View(0)->Lines().Strings(0), "left 0");
    EXPECT_FALSE(form->View(0)->ReadOnly());

    form->Compare(); // the next run works
    form->WaitForCompare();
    EXPECT_TRUE(form->Compared());
    EXPECT_EQ(form->StatusText(), "  Changes: 1 ");
}

TEST_F(CompareFormTest, ChangedFileReloadsOnlyAfterAskingWhenEdited) {
    compareAbc();
    // Editing the right view means a change on disk must be asked about rather than reloaded
    // silently.
    form->View(1)->Lines().Put(0, "my edit");
    const QString two = dir.filePath("two.txt");
    write("two.txt", "new\n");
    touch(two, 60);
    answer = false;
    // With answer false, the edit stays. A second check against the same modification time does
    // not ask again.
    form->CheckFilesChanged();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(form->View(1)->Lines().Strings(0), "my edit");
    form->CheckFilesChanged(); // asked once per change on disk
    EXPECT_EQ(questions.size(), 1);

    touch(two, 120);
    answer = true;
    // A newer time counts as a new change, and answering yes reloads the file and clears the
    // compared state.
    form->CheckFilesChanged();
    EXPECT_EQ(form->View(1)->Lines().Strings(0), "new");
    EXPECT_FALSE(form->Compared());
}

TEST_F(CompareFormTest, CompareAfterEditsAsksFirst) {
    compareAbc();
    form->View(0)->Lines().Put(0, "zzz");
    answer = false;
    // An edit made after comparing makes Compare ask first; declining keeps the edit and starts no
    // run.
    form->Compare();
    EXPECT_FALSE(form->IsComparing());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], "Changes will be lost if you proceed with this compare.\nContinue? ...");
    EXPECT_EQ(form->View(0)->Lines().Strings(0), "zzz");
}

TEST_F(CompareFormTest, SettingsRoundTripAndEscCloses) {
    form->AddColor = 0x00112233;
    form->View(0)->setFocus();
    // With no compare running, Esc closes the form and the settings are written. The colour is
    // stored as $ followed by eight hex digits, and a fresh form reads it back while unset colours
    // keep their defaults.
    QTest::keyClick(form->View(0), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    QFile ini(dir.filePath("Calamint/Calamint.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("AddColor=$00112233"));
    CompareForm again;
    EXPECT_EQ(again.AddColor, 0x00112233u);
    EXPECT_EQ(again.ModColor, CompareForm::DefaultModColor);
}

TEST_F(CompareFormTest, EmptySidesNeitherCompareNorDivideByZero) {
    ASSERT_TRUE(form->LoadFile(0, write("empty.txt", "")));
    ASSERT_TRUE(form->LoadFile(1, write("one.txt", "a\n")));
    // One empty side disables Compare, and calling it anyway starts nothing.
    EXPECT_FALSE(form->Action("Compare")->isEnabled());
    form->Compare();
    EXPECT_FALSE(form->IsComparing());
    // A zero total makes both overview helpers return -1 instead of dividing. A position near the
    // middle of 70010 lines maps to 300 on a 600-pixel height.
    EXPECT_EQ(CompareOverview::mapY(0, 0, 600), -1);
    EXPECT_EQ(CompareOverview::markerY(0, 10, 0, 600), -1);
    EXPECT_EQ(CompareOverview::markerY(35000, 20, 70010, 600), 300);
    form->View(0)->setFocus();
    form->NextDifference(); // an empty view: nothing happens
    form->PrevDifference();
}

TEST_F(CompareFormTest, ReplaceAllWithoutPromptIsUndoable) {
    ASSERT_TRUE(form->LoadFile(0, write("r.txt", "foo bar foo\nfood\n")));
    form->View(0)->setFocus();
    // Whole-word matching skips the foo inside food, so two replacements are made. Replace-all
    // without prompting still marks the side changed, and two Undo calls bring the original text
    // back.
    TCompareFindOptions o;
    o.FindText = "foo";
    o.ReplaceWith = "X";
    o.WholeWordsOnly = true;
    o.PromptOnReplace = false;
    o.ReplaceAllChosen = true;
    EXPECT_EQ(form->ReplaceInView(o), 2);
    EXPECT_EQ(form->View(0)->Lines().ToStringList(), (QStringList{"X bar X", "food"}));
    EXPECT_TRUE(form->Action("SaveFile1")->isEnabled());
    form->View(0)->core().Undo();
    form->View(0)->core().Undo();
    EXPECT_EQ(form->View(0)->Lines().ToStringList(), (QStringList{"foo bar foo", "food"}));
}

// Same 4000-line load as the cancel test, but the form is destroyed right after Compare starts,
// with no wait.
TEST_F(CompareFormTest, ClosingTheProgramMidCompareStopsTheWorker) {
    QByteArray a, b;
    for (int i = 0; i < 4000; ++i) {
        a += "left " + QByteArray::number(i) + "\n";
        b += "right " + QByteArray::number(i) + "\n";
    }
    ASSERT_TRUE(form->LoadFile(0, write("big1.txt", a)));
    ASSERT_TRUE(form->LoadFile(1, write("big2.txt", b)));
    form->Compare();
    form.reset(); // no crash, no write into a destroyed window
}
