/*
 * Turns print margins and paper size into device-unit rectangles, expands tabs while keeping
 * highlighter tokens on their characters, breaks lines into rows that fit a width, splits rows
 * into pages and groups header and footer items into lines. The functions share no state and
 * depend only on their arguments; widths come only from the caller's measure.
 */
#include "printing/core/page_layout.h"

#include <algorithm>
#include <map>

namespace cm {

PageFrame pageFrame(const PrintMargins& m, QSizeF pageSizeMm, double dpiX, double dpiY, int pageNumber) {
    // Millimetres to device units at 25.4 mm an inch: 20 mm at 600 dpi is about 472.4 units.
    const auto x = [&](double mm) { return mm * dpiX / 25.4; };
    const auto y = [&](double mm) { return mm * dpiY / 25.4; };
    const double pageW = x(pageSizeMm.width()), pageH = y(pageSizeMm.height());
    // The gutter widens the left margin, and on mirrored even pages it moves to the right with it.
    double left = x(m.mm[MarginLeft] + m.mm[MarginGutter]);
    double right = x(m.mm[MarginRight]);
    if (m.mirror && pageNumber % 2 == 0)
        std::swap(left, right);
    const double top = y(m.mm[MarginTop]), bottom = y(m.mm[MarginBottom]);
    // The body stays at least one unit wide and tall even when margins exceed the page.
    const double bodyRight = std::max(left + 1, pageW - right);
    const double bodyBottom = std::max(top + 1, pageH - bottom);
    PageFrame f;
    f.body = QRectF(QPointF(left, top), QPointF(bodyRight, bodyBottom));
    // The header band reaches MarginHeader above the body, clamped at the page top; the footer is
    // clamped at the page bottom the same way.
    const double headerTop = std::max(0.0, top - y(m.mm[MarginHeader]));
    f.header = QRectF(QPointF(left, headerTop), QPointF(bodyRight, top));
    const double footerBottom = std::min(pageH, bodyBottom + y(m.mm[MarginFooter]));
    f.footer = QRectF(QPointF(left, bodyBottom), QPointF(bodyRight, footerBottom));
    f.leftIndent = x(m.mm[MarginLeftHFTextIndent]);
    f.rightIndent = x(m.mm[MarginRightHFTextIndent]);
    f.internalMargin = y(m.mm[MarginHFInternalMargin]);
    return f;
}

QString expandTabs(const QString& line, int tabWidth, std::vector<Token>* tokens) {
    if (!line.contains(QLatin1Char('\t')))
        return line;
    tabWidth = std::max(1, tabWidth);
    QString out;
    // Maps each source index, and one past the end, to its column in the expanded text.
    std::vector<int> pos(size_t(line.size()) + 1);
    for (qsizetype i = 0; i < line.size(); ++i) {
        pos[size_t(i)] = int(out.size());
        // A tab fills to the next multiple of tabWidth: with width 4, a tab after "ab" adds 2
        // spaces.
        if (line[i] == QLatin1Char('\t'))
            out += QString(tabWidth - out.size() % tabWidth, QLatin1Char(' '));
        else
            out += line[i];
    }
    pos[size_t(line.size())] = int(out.size());
    if (tokens) {
        for (Token& t : *tokens) {
            // Token bounds are clamped to the line first, so a token reaching past the line ends
            // at its end.
            const int s = std::clamp(t.start, 0, int(line.size()));
            const int e = std::clamp(t.start + t.length, s, int(line.size()));
            t.start = pos[size_t(s)];
            t.length = pos[size_t(e)] - t.start;
        }
    }
    return out;
}

std::vector<LayoutRow> layoutRows(const QStringList& lines, double width, bool wrap, const MeasureText& measure) {
    std::vector<LayoutRow> rows;
    rows.reserve(size_t(lines.size()));
    for (int i = 0; i < int(lines.size()); ++i) {
        const QString& line = lines[i];
        int start = 0;
        const int n = int(line.size());
        // The whole line is measured once, and only lines that do not fit are split.
        if (!wrap || n == 0 || measure(line) <= width) {
            rows.push_back({i, 0, n});
            continue;
        }
        while (start < n) {
            const QStringView rest = QStringView(line).mid(start);
            // Grow a prefix until it no longer fits, then bisect: long lines stay cheap.
            int hi = 16;
            // For a rest of 100 characters that keeps fitting, hi goes 16, 32, 64, 128 and stops.
            while (hi < rest.size() && measure(rest.left(hi)) <= width)
                hi *= 2;
            if (hi >= rest.size() && measure(rest) <= width) {
                rows.push_back({i, start, n - start});
                break;
            }
            // The longest fitting prefix lies below hi, and the bisection finds it, never less
            // than one character even when none fits.
            hi = std::min<int>(hi, int(rest.size())) - 1;
            int lo = 1;
            while (lo < hi) {
                const int mid = (lo + hi + 1) / 2;
                if (measure(rest.left(mid)) <= width)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            int len = lo;
            // Prefers breaking after the last whitespace in the fitting prefix, so the blank ends
            // this row.
            for (int k = lo; k > 0; --k)
                if (rest[k - 1].isSpace() && k < n - start) {
                    len = k;
                    break;
                }
            rows.push_back({i, start, len});
            start += len;
        }
    }
    return rows;
}

// Example: 25 rows at 10 a page give starts 0, 10, 20; zero rows still give one page starting at
// 0.
std::vector<int> paginate(int rowCount, int rowsPerPage) {
    rowsPerPage = std::max(1, rowsPerPage);
    std::vector<int> starts{0};
    for (int r = rowsPerPage; r < rowCount; r += rowsPerPage)
        starts.push_back(r);
    return starts;
}

std::vector<BandRow> bandRows(const HeaderFooter& band, int pageNumber) {
    std::map<int, BandRow> rows;
    // On mirrored even pages Left and Right items swap; Center items stay.
    const bool mirror = band.mirrorPosition && pageNumber % 2 == 0;
    for (HeaderFooterItem item : band.items) {
        if (mirror && item.alignment != HFAlignment::Center)
            item.alignment = item.alignment == HFAlignment::Left ? HFAlignment::Right : HFAlignment::Left;
        // The std::map orders rows by line number; items within a row keep the band's order.
        BandRow& row = rows[item.lineNumber];
        row.lineNumber = item.lineNumber;
        row.items.push_back(item);
    }
    std::vector<BandRow> out;
    for (auto& [n, row] : rows)
        out.push_back(std::move(row));
    return out;
}

// Example: 999 lines give 3 digits and 1000 give 4; zero or negative counts give 1.
int lineNumberDigits(int lineCount) {
    int digits = 1;
    for (int n = std::max(1, lineCount); n >= 10; n /= 10)
        ++digits;
    return digits;
}

} // namespace cm
