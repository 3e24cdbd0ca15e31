#pragma once
// Draws pages straight into PDF content: text as glyph ids of fonts that
// are embedded once, at the end, with only the glyphs used.
#include "printing/core/pdf_writer.h"
#include "printing/ui/page_canvas.h"

#include <QRawFont>

#include <array>
#include <bitset>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QPaintDevice;

namespace cm {

// The fonts of one PDF file and the glyphs drawn in each.
class PdfFontSet {
public:
    explicit PdfFontSet(PdfWriter& writer) : m_writer(writer) {}
    // The face to embed for a font: the font itself when its outlines can
    // be embedded, else the same face from an OpenType or TrueType file
    // (Qt may have picked a Type 1 file); invalid when there is none.
    static QRawFont embeddable(const QRawFont& raw);

    // The font number of a print font; -1 when it cannot be embedded.
    int numberOf(const PrintFont& font);
    // Glyphs of text in font number and their advance in 1/1000 em, for
    // text of characters that need no shaping (ASCII, Latin, Greek,
    // Cyrillic without combining marks) and that the face has; false
    // otherwise.
    bool simpleRun(int number, QStringView text, std::vector<quint32>* glyphs, double* advance);
    // The font number of a shaped run's font (-1 when it cannot be embedded).
    int numberOf(const QRawFont& raw);
    void markGlyph(int number, quint32 glyph, const QString& text);
    // The glyph of one character in font number's face (0 when it has none).
    quint32 glyphOf(int number, const QString& character) const;

    std::vector<PdfFont> fonts() const;

private:
    struct Entry {
        QRawFont face;
        bool ascii = false;
        std::array<quint32, 128> asciiGlyphs{};
        std::array<double, 128> asciiAdvances{};
        std::bitset<128> asciiUsed;
        std::map<char16_t, std::pair<quint32, double>> others; // beyond ASCII, looked up once
        std::map<quint32, QString> glyphs;
    };
    int add(const QRawFont& face, const QString& key);

    PdfWriter& m_writer;
    std::vector<Entry> m_fonts;
    std::map<const PrintFont*, int> m_byPrintFont;
    std::map<QString, int> m_byName;
    std::map<QString, int> m_shaped;
};

class PdfCanvas : public PageCanvas {
public:
    PdfCanvas(PdfFontSet& fonts, QPaintDevice* device, double pageHeightPt, double dpiX, double dpiY);
    void fillRect(const QRectF& rect, const QColor& color) override;
    void drawLine(const QLineF& line, const QColor& color, double width) override;
    void drawRect(const QRectF& rect, const QColor& color, double width) override;
    void setClip(const QRectF& rect) override;
    void resetClip() override;
    void drawText(const PrintFont& font, QPointF baseline, QStringView text, const QColor& color) override;

    // The page's content so far, and a fresh page.
    QByteArray takePage();

private:
    double px(double x) const { return x * m_scaleX; }
    double py(double y) const { return m_height - y * m_scaleY; }
    void shaped(const PrintFont& font, QPointF baseline, QStringView text);
    void decorations(const PrintFont& font, QPointF baseline, double width, const QColor& color);

    PdfFontSet& m_fonts;
    QPaintDevice* m_device;
    PdfContent m_content;
    double m_height, m_scaleX, m_scaleY;
    std::vector<quint32> m_glyphs;
    std::vector<QPointF> m_positions;
};

} // namespace cm
