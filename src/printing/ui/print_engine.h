#pragma once
// The print engine: lays a document out for the printer's metrics (so the
// page count is exact before painting) and paints its pages on a canvas:
// a QPainter for the printer and the preview, or a PDF file written
// directly when the printer prints to one. One object serves them all.
#include "platform/highlight/text_attribute.h"
#include "platform/highlight/token.h"
#include "printing/core/page_layout.h"
#include "printing/core/print_settings.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <array>
#include <map>
#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;
class QPrinter;

namespace cm {

class Editor;
class HighlighterModel;
class PageCanvas;
class PrintFont;

// What is printed: the lines, their tokens (empty without a highlighter),
// the attribute colours and the editor's font.
struct PrintSource {
    QStringList lines;
    std::vector<std::vector<Token>> tokens;
    std::vector<TextAttribute> attributes;
    QFont font;
    int tabWidth = 8;
};

// The editor's text, font and tab width with the highlighter's tokens.
PrintSource printSourceFrom(const Editor& editor, const HighlighterModel* highlighter);

class PrintEngine {
public:
    PrintSettings& settings() { return m_settings; }
    const PrintSettings& settings() const { return m_settings; }
    void setSettings(const PrintSettings& settings) { m_settings = settings; }

    void setSource(PrintSource source);
    // What "$TITLE$" prints.
    void setTitle(const QString& title) { m_settings.title = title; }

    // Lays the source out for the printer; returns the page count.
    int paginate(QPrinter& printer);
    int pageCount() const { return int(m_pageStarts.size()); }
    // Paints one page (0-based) of the last layout.
    void paintPage(QPainter& painter, int page);
    void paintPage(PageCanvas& canvas, int page);
    // Lays out and prints every page (or the printer's page range); false
    // when the printer could not start.
    bool print(QPrinter& printer);

    PrintEngine();
    ~PrintEngine();
    PrintEngine(PrintEngine&&) noexcept;
    PrintEngine& operator=(PrintEngine&&) noexcept;

private:
    bool printPdf(QPrinter& printer, int first, int last);
    void paintBand(PageCanvas& canvas, const HeaderFooter& band, const QRectF& rect, bool header, int page);
    void paintRow(PageCanvas& canvas, const LayoutRow& row, double x, double y);
    // The text font in a style (FontStyle bits), made once per layout.
    const PrintFont& styleFont(int style);
    const PrintFont& bandFont(const QString& fontText, const QString& defaultFontText);

    PrintSettings m_settings;
    PrintSource m_source;
    QStringList m_expanded; // tabs expanded
    std::vector<std::vector<Token>> m_tokens;
    std::vector<LayoutRow> m_rows;
    std::vector<int> m_pageStarts;
    int m_rowsPerPage = 1;
    QFont m_font;
    double m_lineHeight = 0;
    double m_ascent = 0;
    double m_numberWidth = 0;
    QSizeF m_pageMm;
    double m_dpiX = 72, m_dpiY = 72;
    QDateTime m_started;
    QPaintDevice* m_device = nullptr; // the printer of the last layout
    std::array<std::unique_ptr<PrintFont>, 16> m_styleFonts;
    std::map<QString, std::unique_ptr<PrintFont>> m_bandFonts;
};

} // namespace cm
