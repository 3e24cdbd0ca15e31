#pragma once
// Page geometry, line wrapping and pagination of the print engine. Sizes
// are in device units; text widths come from the caller's measure, so the
// same layout serves the printer, the preview and tests.
#include "platform/highlight/token.h"
#include "printing/core/print_settings.h"

#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <functional>
#include <vector>

namespace cm {

// Where things go on one page.
struct PageFrame {
    QRectF header;         // the header band, between the page top and the body
    QRectF body;           // the text
    QRectF footer;         // the footer band, below the body
    double leftIndent = 0; // of header and footer text inside their bands
    double rightIndent = 0;
    double internalMargin = 0; // above and below band text
};

// pageSizeMm: the paper; dpi: device units per inch. Mirror margins swap
// the left (with the gutter) and right margins on even pages.
PageFrame pageFrame(const PrintMargins& margins, QSizeF pageSizeMm, double dpiX, double dpiY, int pageNumber);

// Replaces tabs by spaces to the next stop and moves the tokens with them.
QString expandTabs(const QString& line, int tabWidth, std::vector<Token>* tokens);

// One printed row: a piece of a source line.
struct LayoutRow {
    int line = 0;
    int start = 0;
    int length = 0;
    bool operator==(const LayoutRow&) const = default;
};

using MeasureText = std::function<double(QStringView)>;

// Splits each line into rows no wider than width: after the last blank
// that fits, else after the last character that fits (at least one).
// Without wrap every line is one row.
std::vector<LayoutRow> layoutRows(const QStringList& lines, double width, bool wrap, const MeasureText& measure);

// The first row of every page (rowsPerPage at least 1); one page for no rows.
std::vector<int> paginate(int rowCount, int rowsPerPage);

// Items of a band grouped by line number, in line order; on even pages
// of a band with MirrorPosition left and right items trade places.
struct BandRow {
    int lineNumber = 0;
    std::vector<HeaderFooterItem> items; // alignment already mirrored
};
std::vector<BandRow> bandRows(const HeaderFooter& band, int pageNumber);

// Digits of the largest line number, for the number column.
int lineNumberDigits(int lineCount);

} // namespace cm
