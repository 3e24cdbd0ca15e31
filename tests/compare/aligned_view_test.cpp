/*
 * Checks the aligned two-column compare view and the text of the difference report. Fixture diffs
 * {"a","b","c"} against {"a","X","Y","c"}, giving one modified line and one added line.
 * BuildAlignedView pads the shorter side with fillers so rows line up, and its output, turned into
 * coloured lines, feeds BuildDifferenceReport. dump prints each row as text:kind:tag.
 */
#include "compare/core/aligned_view.h"
#include "compare/core/hash_unit.h"

#include <gtest/gtest.h>

using namespace cm;

namespace {
struct Fixture {
    QStringList f1{"a", "b", "c"};
    QStringList f2{"a", "X", "Y", "c"};
    std::vector<TDiffChange> changes;
    Fixture() {
        LineInterner in(false, false);
        auto h1 = in.internAll(f1), h2 = in.internAll(f2);
        TDiff diff;
        EXPECT_TRUE(diff.Execute(h1.data(), h2.data(), 3, 4));
        changes = diff.Changes();
    }
};

QString dump(const std::vector<AlignedLine>& side) {
    QString s;
    for (const AlignedLine& l : side)
        s += QStringLiteral("%1:%2:%3 ").arg(l.text).arg(int(l.kind)).arg(l.tag);
    return s.trimmed();
}
} // namespace

TEST(AlignedView, FillersAndTags) {
    Fixture f;
    AlignedView v = BuildAlignedView(f.f1, f.f2, f.changes, false);
    // Kind 0 is an equal row, 2 a modified one and 1 an added one. The left side gets an empty
    // filler (tag 0) across from Y, and tags count each side's real lines from 1: left 1,2,3 and
    // right 1 to 4.
    EXPECT_EQ(dump(v.left), "a:0:1 b:2:2 :1:0 c:0:3");
    EXPECT_EQ(dump(v.right), "a:0:1 X:2:2 Y:1:3 c:0:4");
    // With true, only the differing rows remain, and they keep the tags they had in the full view.
    AlignedView d = BuildAlignedView(f.f1, f.f2, f.changes, true);
    EXPECT_EQ(dump(d.left), "b:2:2 :1:0");
    EXPECT_EQ(dump(d.right), "X:2:2 Y:1:3");
}

TEST(AlignedView, OptionsNote) {
    EXPECT_EQ(CompareOptionsNote(false, false), "");
    EXPECT_EQ(CompareOptionsNote(true, true), "  (Case Ignored, Blanks Ignored)");
    EXPECT_EQ(CompareOptionsNote(false, true), "  (Blanks Ignored)");
}

TEST(DifferenceReport, ExactTextForASmallPair) {
    Fixture f;
    AlignedView v = BuildAlignedView(f.f1, f.f2, f.changes, false);
    const ReportColors colors{0xFFFFFF, 1, 2, 3};
    std::vector<ReportLine> left;
    QStringList right;
    for (size_t i = 0; i < v.left.size(); ++i) {
        // The row kind picks its colour: 0 window, 1 add, 2 mod, 3 del. So the filler is coloured
        // as added.
        const uint32_t c[] = {colors.window, colors.add, colors.mod, colors.del};
        left.push_back({v.left[i].text, c[int(v.left[i].kind)], v.left[i].tag});
        right << v.right[i].text;
    }
    // Dropping "c" leaves the right side three rows long while the left has four.
    right.removeLast(); // after edits the right side may be shorter
    const QString rule(80, '=');
    const QStringList expected = {"Difference Report - 1/2/27, 10:00",
                                  rule,
                                  "",
                                  "File 1: \"/x/one.txt\"",
                                  "        Last modified on 1/1/27, 09:00",
                                  "File 2: \"/x/two.txt\"",
                                  "        Last modified on 1/1/27, 09:30",
                                  "",
                                  rule,
                                  "Lines modified at 2",
                                  rule,
                                  "- b",
                                  "+ X",
                                  rule,
                                  "Lines added at 3",
                                  rule,
                                  "+ Y"};
    // Only coloured rows are reported, each run under its own heading. The modified run prints the
    // left text with "-" and the right text with "+", while the added run prints only "+ Y".
    EXPECT_EQ(BuildDifferenceReport("1/2/27, 10:00", {"/x/one.txt", "1/1/27, 09:00"}, {"/x/two.txt", "1/1/27, 09:30"},
                                    left, right, colors),
              expected);
    // A coloured line past the end of the right side reports an empty line.
    left.push_back({"z", colors.add, 0});
    // The extra left row is at index 4, past the three right rows, so its "+" line has empty text.
    // Empty dates and file infos are accepted as well.
    EXPECT_EQ(BuildDifferenceReport("", {}, {}, left, right, colors).last(), "+ ");
}
