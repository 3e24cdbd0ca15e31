/*
 * Turns an editor's text into a PrintSource, lays it out against a printer's metrics, and paints
 * its pages through a PageCanvas. paginate must run before any painting, because it sets the font,
 * the device, the line height, the tab-expanded lines, the token copies, the rows and the page
 * starts that paintPage reads. print then either drives a QPainter on the printer or writes a PDF
 * directly through PdfWriter and PdfCanvas, and both paths go through the same
 * paintPage(PageCanvas&). Text and band fonts are cached as PrintFont objects per layout, because
 * their measurements depend on the device.
 */
#include "printing/ui/print_engine.h"

#include "platform/editor/editor.h"
#include "platform/highlight/highlighter_model.h"
#include "platform/highlight/token_stream.h"
#include "printing/core/exporters.h"
#include "printing/core/placeholders.h"
#include "printing/ui/pdf_canvas.h"
#include "printing/ui/print_font.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>

namespace cm {

namespace {

// Red is the low byte, green the next and blue bits 16 to 23, so 0x0000FF gives (255, 0, 0).
QColor toQColor(BgrColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Empty text, or text that QFont::fromString rejects, yields fallback, which the caller has
// already built.
QFont fontFrom(const QString& text, const QFont& fallback) {
    QFont f;
    return !text.isEmpty() && f.fromString(text) ? f : fallback;
}

// Every bit both sets and clears its property, so style 0 also removes bold or italic carried by
// the base font.
QFont styled(QFont f, int style) {
    f.setBold(style & StyleBold);
    f.setItalic(style & StyleItalic);
    f.setUnderline(style & StyleUnderline);
    f.setStrikeOut(style & StyleStrikeOut);
    return f;
}

} // namespace

// Without a highlighter, tokens and attributes stay empty and the text prints unhighlighted.
PrintSource printSourceFrom(const Editor& editor, const HighlighterModel* highlighter) {
    PrintSource s;
    s.lines = textLines(editor.allText());
    const FontSpec editorFont = editor.options().font;
    s.font = QFont(editorFont.name, editorFont.pointSize);
    s.font.setBold(editorFont.bold);
    s.font.setItalic(editorFont.italic);
    s.font.setStyleHint(QFont::Monospace);
    s.tabWidth = editor.options().tabWidth;
    if (highlighter) {
        // One token list per line, parallel to s.lines.
        s.tokens = tokenizeLines(*highlighter->syntax(), s.lines);
        for (int i = 0; i < highlighter->attributeCount(); ++i)
            s.attributes.push_back(highlighter->attribute(i));
    }
    return s;
}

PrintEngine::PrintEngine() = default;
PrintEngine::~PrintEngine() = default;
PrintEngine::PrintEngine(PrintEngine&&) noexcept = default;
PrintEngine& PrintEngine::operator=(PrintEngine&&) noexcept = default;

// Only the low four bits select a slot, so style 0x13 shares slot 3 with style 3. The font is
// built lazily for m_device, and paginate empties the slots so each layout measures for its own
// printer.
const PrintFont& PrintEngine::styleFont(int style) {
    std::unique_ptr<PrintFont>& font = m_styleFonts[size_t(style & 15)];
    if (!font)
        font = std::make_unique<PrintFont>(styled(m_font, style), m_device);
    return *font;
}

const PrintFont& PrintEngine::bandFont(const QString& fontText, const QString& defaultFontText) {
    // The key joins both strings with a newline, so the same pair reuses one PrintFont. The
    // fallback order is fontText, then defaultFontText, then Arial 10.
    std::unique_ptr<PrintFont>& font = m_bandFonts[fontText + QLatin1Char('\n') + defaultFontText];
    if (!font)
        font = std::make_unique<PrintFont>(
            fontFrom(fontText, fontFrom(defaultFontText, QFont(QStringLiteral("Arial"), 10))), m_device);
    return *font;
}

// Drops the old layout; with m_pageStarts {0}, pageCount reports 1 until the next paginate. A tab
// width of 0 or less becomes 1.
void PrintEngine::setSource(PrintSource source) {
    m_source = std::move(source);
    // Like the editor the text came from.
    m_settings.font = m_source.font.toString();
    m_settings.tabWidth = std::max(1, m_source.tabWidth);
    m_rows.clear();
    m_pageStarts = {0};
}

int PrintEngine::paginate(QPrinter& printer) {
    printer.setFullPage(true); // our margins, measured from the paper's edge
    m_started = QDateTime::currentDateTime();
    // Cached fonts are discarded because they were measured for the previous device.
    m_font = fontFrom(m_settings.font, QFont(QStringLiteral("Monospace"), 10));
    m_device = &printer;
    m_styleFonts = {};
    m_bandFonts.clear();
    const QFontMetricsF fm(m_font, &printer);
    // At least 1, so the rows-per-page division below stays finite.
    m_lineHeight = std::max(1.0, fm.lineSpacing());
    m_ascent = fm.ascent();
    m_pageMm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    m_dpiX = printer.logicalDpiX();
    m_dpiY = printer.logicalDpiY();

    const bool tokens = m_settings.highlight && !m_source.tokens.empty();
    m_expanded.clear();
    m_expanded.reserve(m_source.lines.size());
    // expandTabs is given a copy of each line's tokens, so the source tokens stay as they were for
    // the next layout, for example one with another tab width. Lines past the end of the token
    // list keep an empty list.
    m_tokens.assign(tokens ? size_t(m_source.lines.size()) : 0, {});
    for (qsizetype i = 0; i < m_source.lines.size(); ++i) {
        std::vector<Token>* t = nullptr;
        if (tokens && size_t(i) < m_source.tokens.size()) {
            m_tokens[size_t(i)] = m_source.tokens[size_t(i)];
            t = &m_tokens[size_t(i)];
        }
        m_expanded << expandTabs(m_source.lines[i], m_settings.tabWidth, t);
    }

    const PageFrame frame = pageFrame(m_settings.margins, m_pageMm, m_dpiX, m_dpiY, 1);
    m_numberWidth = 0;
    if (m_settings.lineNumbers) {
        // d digits are measured as d + 1 zeros; the extra width is the gap that paintPage keeps to
        // the right of the numbers.
        const int digits = lineNumberDigits(int(m_source.lines.size()) + m_settings.lineOffset);
        m_numberWidth = fm.horizontalAdvance(QString(digits + 1, QLatin1Char('0')));
    }
    const double width = frame.body.width() - (m_settings.lineNumbersInMargin ? 0 : m_numberWidth);
    // A monospaced font needs no measuring beyond one character.
    const double charWidth = fm.horizontalAdvance(QLatin1Char('M'));
    // The font counts as fixed only if it claims fixed pitch and 'i' is as wide as 'M'. Each
    // string then measures count × charWidth, for example 10 characters at 7.2 px give 72 px.
    const bool fixed = QFontInfo(m_font).fixedPitch() && fm.horizontalAdvance(QLatin1Char('i')) == charWidth;
    const MeasureText measure = fixed
                                    ? MeasureText([charWidth](QStringView s) { return charWidth * double(s.size()); })
                                    : MeasureText([&fm](QStringView s) { return fm.horizontalAdvance(s.toString()); });
    // Never narrower than one character, so even a tiny body fits one character per row.
    m_rows = layoutRows(m_expanded, std::max(charWidth, width), m_settings.wrap, measure);
    // Whole rows only: a 700 px body with 16 px lines gives 43 rows.
    m_rowsPerPage = std::max(1, int(frame.body.height() / m_lineHeight));
    m_pageStarts = cm::paginate(int(m_rows.size()), m_rowsPerPage);
    return pageCount();
}

bool PrintEngine::print(QPrinter& printer) {
    printer.setDocName(m_settings.title); // the job's name in the print queue
    paginate(printer);
    // The printer's range is 1-based; toPage 0 means up to the last page. If fromPage is past the
    // end, no page is drawn and the call still succeeds.
    int first = 1, last = pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    // A PDF file is written here: the same drawing, without Qt's text path.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() &&
        PdfFontSet::embeddable(styleFont(0).raw()).isValid())
        return printPdf(printer, first, last);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        paintPage(painter, page - 1);
    }
    painter.end();
    return true;
}

bool PrintEngine::printPdf(QPrinter& printer, int first, int last) {
    // QSaveFile replaces the target only on commit, so a failed run leaves any existing file as it
    // was.
    QSaveFile file(printer.outputFileName());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    PdfWriter writer(&file);
    writer.setTitle(m_settings.title);
    PdfFontSet fonts(writer);
    // The PDF page size is in points; the canvas gets the page height in points and the printer's
    // dpi so it can map device pixels onto the page.
    const QSizeF size = printer.pageLayout().fullRect(QPageLayout::Point).size();
    PdfCanvas canvas(fonts, &printer, size.height(), m_dpiX, m_dpiY);
    bool ok = writer.begin();
    // Each page goes to the file as soon as it is drawn.
    for (int page = first; ok && page <= last; ++page) {
        paintPage(canvas, page - 1);
        ok = writer.addPage(size.width(), size.height(), canvas.takePage());
    }
    // Fonts are written by finish, after every page, once the glyphs used are known.
    if (!ok || !writer.finish(fonts.fonts()) || !file.commit()) {
        file.cancelWriting();
        return false;
    }
    return true;
}

// save and restore hand the painter back to the caller in its previous state.
void PrintEngine::paintPage(QPainter& painter, int page) {
    PainterCanvas canvas(painter);
    painter.save();
    paintPage(canvas, page);
    canvas.resetClip();
    painter.restore();
}

void PrintEngine::paintPage(PageCanvas& canvas, int page) {
    if (page < 0 || page >= pageCount())
        return;
    const int number = page + 1;
    const PageFrame frame = pageFrame(m_settings.margins, m_pageMm, m_dpiX, m_dpiY, number);
    // The fill covers the whole paper in device pixels: 210 mm at 600 dpi is 210 × 600 / 25.4 ≈
    // 4961 px.
    canvas.fillRect(QRectF(QPointF(0, 0), QSizeF(m_pageMm.width() * m_dpiX / 25.4, m_pageMm.height() * m_dpiY / 25.4)),
                    toQColor(m_settings.color));
    paintBand(canvas, m_settings.header, frame.header, true, number);
    paintBand(canvas, m_settings.footer, frame.footer, false, number);

    const size_t firstRow = size_t(m_pageStarts[size_t(page)]);
    const size_t endRow = std::min(m_rows.size(), firstRow + size_t(m_rowsPerPage));
    const double textX = frame.body.left() + (m_settings.lineNumbersInMargin ? 0 : m_numberWidth);
    double y = frame.body.top();
    // The clip starts at x 0 so that line numbers in the margin stay visible, while rows that run
    // past the body's right edge are cut.
    canvas.setClip(QRectF(QPointF(0, frame.body.top()), QPointF(frame.body.right(), frame.body.bottom())));
    for (size_t r = firstRow; r < endRow; ++r, y += m_lineHeight) {
        const LayoutRow& row = m_rows[r];
        // Only a line's first row is numbered; its wrapped continuation rows stay blank.
        if (m_settings.lineNumbers && row.start == 0) {
            const PrintFont& font = styleFont(0);
            const QString digits = QString::number(row.line + 1 + m_settings.lineOffset);
            // Right-aligned in the column, an eighth of it kept free on the right.
            const double right = (m_settings.lineNumbersInMargin ? frame.body.left() : textX) - m_numberWidth / 8;
            canvas.drawText(font, QPointF(right - font.advance(digits), y + m_ascent), digits, Qt::black);
        }
        paintRow(canvas, row, textX, y);
    }
    canvas.resetClip();
}

// Tokens are walked in order, skipping those that end before the row and stopping at the first
// that starts after it. Gaps between tokens are drawn unstyled. draw clamps each span to the row,
// so for a row covering 10 to 30, a token covering 5 to 15 draws only 10 to 15, styled.
void PrintEngine::paintRow(PageCanvas& canvas, const LayoutRow& row, double x, double y) {
    const QString& line = m_expanded[row.line];
    const int end = row.start + row.length;
    const std::vector<Token>* tokens = size_t(row.line) < m_tokens.size() ? &m_tokens[size_t(row.line)] : nullptr;
    const double baseline = y + m_ascent;
    auto draw = [&](int from, int to, const TextAttribute* a) {
        from = std::max(from, row.start);
        to = std::min(to, end);
        if (to <= from)
            return;
        const QStringView text = QStringView(line).mid(from, to - from);
        const PrintFont& font = styleFont(a ? a->style & 15 : 0);
        const double w = font.advance(text);
        const bool colors = m_settings.colors && a;
        if (colors && a->background != kColorNone)
            canvas.fillRect(QRectF(x, y, w, m_lineHeight), toQColor(a->background));
        canvas.drawText(font, QPointF(x, baseline), text,
                        colors && a->foreground != kColorNone ? toQColor(a->foreground) : QColor(Qt::black));
        // Each span starts where the previous one ended.
        x += w;
    };
    int pos = row.start;
    if (tokens) {
        for (const Token& t : *tokens) {
            if (t.start + t.length <= row.start)
                continue;
            if (t.start >= end)
                break;
            draw(pos, t.start, nullptr);
            const TextAttribute* a =
                size_t(t.attribute) < m_source.attributes.size() ? &m_source.attributes[size_t(t.attribute)] : nullptr;
            draw(t.start, t.start + t.length, a);
            // max keeps pos from moving back when tokens overlap.
            pos = std::max(pos, t.start + t.length);
        }
    }
    // The rest of the row after the last token, or the whole row when there are no tokens.
    draw(pos, end, nullptr);
}

void PrintEngine::paintBand(PageCanvas& canvas, const HeaderFooter& band, const QRectF& rect, bool header, int page) {
    if (band.frameTypes & FrameShaded)
        canvas.fillRect(rect, toQColor(band.shadedColor));
    // The pen is at least 1 device pixel and grows with resolution: 4 at 600 dpi.
    const double penWidth = std::max(1.0, m_dpiX / 150);
    if (band.frameTypes & FrameBox)
        canvas.drawRect(rect, toQColor(band.lineColor), penWidth);
    if (band.frameTypes & FrameLine) {
        // A header's rule sits under it and a footer's rule above it.
        const double ly = header ? rect.bottom() : rect.top();
        canvas.drawLine(QLineF(rect.left(), ly, rect.right(), ly), toQColor(band.lineColor), penWidth);
    }
    // The page's own frame supplies the indents and the internal margin.
    const PageFrame frame = pageFrame(m_settings.margins, m_pageMm, m_dpiX, m_dpiY, page);
    PlaceholderValues values;
    // The offset shifts both values: page 2 of 5 with offset 10 prints 12 and 15.
    values.pageNumber = page + m_settings.pageOffset;
    values.pageCount = pageCount() + m_settings.pageOffset;
    // m_started is set once in paginate, so every page shows the same time and date.
    values.time = QLocale().toString(m_started.time(), QLocale::ShortFormat);
    values.date = QLocale().toString(m_started.date(), QLocale::ShortFormat);
    values.title = m_settings.title;
    const double left = rect.left() + frame.leftIndent, right = rect.right() - frame.rightIndent;
    const double width = std::max(1.0, right - left);
    double y = rect.top() + frame.internalMargin;
    canvas.setClip(rect);
    for (const BandRow& row : bandRows(band, page)) {
        double height = 0;
        for (const HeaderFooterItem& item : row.items)
            height = std::max(height, bandFont(item.font, band.defaultFont).metrics().height());
        for (const HeaderFooterItem& item : row.items) {
            const PrintFont& font = bandFont(item.font, band.defaultFont);
            const QString text = expandPlaceholders(item.text, values);
            const double w = font.advance(text);
            // Any alignment other than Left or Right centres the text: width 500 and w 100 give
            // left + 200.
            const double x = item.alignment == HFAlignment::Left    ? left
                             : item.alignment == HFAlignment::Right ? left + width - w
                                                                    : left + (width - w) / 2;
            // On the row's bottom, as the tallest font of the row sets it.
            canvas.drawText(font, QPointF(x, y + height - font.metrics().descent()), text, Qt::black);
        }
        y += height;
    }
    canvas.resetClip();
}

} // namespace cm
