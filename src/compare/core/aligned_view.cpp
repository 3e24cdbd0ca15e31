/*
 * Builds the side-by-side view of two files from the diff's change records. Each left row is
 * paired with a right row, and empty rows tagged 0 pad whichever side has no line; with diffsOnly
 * the unchanged runs are left out. It also formats the options note and the difference report
 * text, which is rebuilt from the colours of the left view rather than from the change records.
 */
#include "compare/core/aligned_view.h"

namespace cm {

namespace {
QString lineAt(const QStringList& lines, int i) {
    return i >= 0 && i < lines.size() ? lines.at(i) : QString();
}
} // namespace

AlignedView BuildAlignedView(const QStringList& file1, const QStringList& file2,
                             const std::vector<TDiffChange>& changes, bool diffsOnly) {
    AlignedView v;
    // Every row is pushed to both sides at once, which keeps the two vectors the same length.
    auto pair = [&](QString l, int lt, QString r, int rt, LineKind kind) {
        v.left.push_back({std::move(l), kind, lt});
        v.right.push_back({std::move(r), kind, rt});
    };
    // i1 and i2 are the next unused 0-based line in each file, and tags are these plus one. For
    // file1 a,b,c and file2 a,x,b,c with one add at Pos1 1, Pos2 1, the rows are a|a, filler|x,
    // b|b, c|c.
    int i1 = 0, i2 = 0;
    for (const TDiffChange& c : changes) {
        if (diffsOnly) {
            // Unchanged lines are skipped, but i2 still advances by as many lines as i1 would
            // have, keeping the right side in step.
            i2 += c.Pos1 - i1;
        } else {
            while (i1 < c.Pos1) {
                pair(lineAt(file1, i1), i1 + 1, lineAt(file2, i2), i2 + 1, LineKind::Same);
                ++i1;
                ++i2;
            }
        }
        const int n = c.LineCount;
        switch (c.Kind) {
        // An addition pairs a left filler with each new right line and uses no left lines; i2 is
        // then reset from the record's Pos2.
        case dkAdd:
            for (int k = 0; k < n; ++k, ++i2)
                pair(QString(), 0, lineAt(file2, i2), i2 + 1, LineKind::Added);
            i1 = c.Pos1;
            i2 = c.Pos2 + n;
            break;
        case dkModify:
            for (int k = 0; k < n; ++k)
                pair(lineAt(file1, c.Pos1 + k), c.Pos1 + k + 1, lineAt(file2, i2 + k), i2 + k + 1, LineKind::Modified);
            i1 = c.Pos1 + n;
            i2 = c.Pos2 + n;
            break;
        // A deletion pairs each removed left line with a right filler and leaves i2 where it is,
        // since no right lines are used.
        case dkDelete:
            for (int k = 0; k < n; ++k)
                pair(lineAt(file1, c.Pos1 + k), c.Pos1 + k + 1, QString(), 0, LineKind::Deleted);
            i1 = c.Pos1 + n;
            break;
        }
    }
    if (!diffsOnly) {
        for (; i1 < file1.size(); ++i1, ++i2)
            pair(file1.at(i1), i1 + 1, lineAt(file2, i2), i2 < file2.size() ? i2 + 1 : 0, LineKind::Same);
    }
    return v;
}

QString CompareOptionsNote(bool ignoreCase, bool ignoreBlanks) {
    QString note;
    if (ignoreCase)
        note = QStringLiteral("Case Ignored");
    if (ignoreBlanks)
        note += note.isEmpty() ? QStringLiteral("Blanks Ignored") : QStringLiteral(", Blanks Ignored");
    // The note gets its leading spaces and parentheses only when at least one option is set.
    return note.isEmpty() ? note : QStringLiteral("  (") + note + QLatin1Char(')');
}

QStringList BuildDifferenceReport(const QString& now, const ReportFile& file1, const ReportFile& file2,
                                  const std::vector<ReportLine>& left, const QStringList& rightText,
                                  const ReportColors& colors) {
    const QString rule(80, QLatin1Char('='));
    QStringList out;
    out << QStringLiteral("Difference Report - ") + now << rule << QString()
        << QStringLiteral("File 1: \"%1\"").arg(file1.path)
        << QStringLiteral("        Last modified on ") + file1.lastModified
        << QStringLiteral("File 2: \"%1\"").arg(file2.path)
        << QStringLiteral("        Last modified on ") + file2.lastModified << QString();
    // n is the highest left line number seen so far, so a filler row in an added block reports the
    // line after the last real left line: tags 1, 2, 0 give "Lines added at 3".
    int n = 0;
    // prev starts as the window colour, so the first coloured line opens a block with a header.
    // Later lines of the same colour only add their text, and lines in the window colour add
    // nothing.
    uint32_t prev = colors.window;
    for (size_t i = 0; i < left.size(); ++i) {
        const ReportLine& l = left[i];
        n = std::max(n, l.leftTag);
        // The right line is taken by row index and reads as empty past the end of rightText.
        const QString plusRight = QStringLiteral("+ ") + lineAt(rightText, int(i));
        const QString minusLeft = QStringLiteral("- ") + l.leftText;
        const uint32_t c = l.leftColor;
        if (c == prev) {
            if (c == colors.add)
                out << plusRight;
            else if (c == colors.mod)
                out << minusLeft << plusRight;
            else if (c == colors.del)
                out << minusLeft;
        } else if (c == colors.add) {
            out << rule << QStringLiteral("Lines added at %1").arg(n + 1) << rule << plusRight;
        } else if (c == colors.mod) {
            out << rule << QStringLiteral("Lines modified at %1").arg(n) << rule << minusLeft << plusRight;
        } else if (c == colors.del) {
            out << rule << QStringLiteral("Lines deleted at %1").arg(n) << rule << minusLeft;
        }
        prev = c;
    }
    return out;
}

} // namespace cm
