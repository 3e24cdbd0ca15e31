#pragma once
// The side-by-side alignment of two files from the change records, and the
// difference report text.
#include "compare/core/diff_unit.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace cm {

enum class LineKind : uint8_t { Same, Added, Modified, Deleted };

struct AlignedLine {
    QString text;
    LineKind kind = LineKind::Same;
    int tag = 0; // 1-based number in its file, 0 for a filler
};

struct AlignedView {
    std::vector<AlignedLine> left, right;
};

// Both sides come out with the same number of lines; line k on the left is
// the partner of line k on the right.
AlignedView BuildAlignedView(const QStringList& file1, const QStringList& file2,
                             const std::vector<TDiffChange>& changes, bool diffsOnly);

// "  (Case Ignored, Blanks Ignored)", or empty without options.
QString CompareOptionsNote(bool ignoreCase, bool ignoreBlanks);

struct ReportFile {
    QString path;
    QString lastModified; // already formatted
};

// One line of the left view as it stands (colours are what the view shows).
struct ReportLine {
    QString leftText;
    uint32_t leftColor = 0;
    int leftTag = 0;
};

struct ReportColors {
    uint32_t window = 0, add = 0, mod = 0, del = 0;
};

// rightText may be shorter than left after edits: a missing right line
// reads as empty.
QStringList BuildDifferenceReport(const QString& now, const ReportFile& file1, const ReportFile& file2,
                                  const std::vector<ReportLine>& left, const QStringList& rightText,
                                  const ReportColors& colors);

} // namespace cm
