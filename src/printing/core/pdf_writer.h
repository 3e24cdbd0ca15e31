#pragma once
// A PDF file written as it is made: each page goes to the device when it
// is finished; the fonts, the page tree and the cross-reference table
// follow at the end. Text is drawn in glyph ids of embedded fonts, so
// nothing is shaped or measured here.
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <map>
#include <vector>

namespace cm {

// What a font object needs: its program (with only the used glyphs kept),
// the advances and the text of the glyphs drawn. Sizes in 1/1000 em.
struct PdfFont {
    enum class Program { TrueType, Cff };
    QByteArray postScriptName;
    Program kind = Program::TrueType;
    QByteArray program; // a TrueType file, or a CFF table
    bool subset = false;
    double ascent = 800, descent = -200, capHeight = 700, italicAngle = 0;
    double bbox[4] = {0, -200, 1000, 800};
    bool fixedPitch = false, italic = false;
    std::map<quint32, double> widths;
    std::map<quint32, QString> text;
};

// One page's drawing in points, y upwards. Fill colour and font are only
// written when they change; text continues without a move where the last
// run ended.
class PdfContent {
public:
    void setFillColor(int r, int g, int b);
    void fillRect(double x, double y, double w, double h);
    void strokeLine(double x1, double y1, double x2, double y2, double width, int r, int g, int b);
    void strokeRect(double x, double y, double w, double h, double width, int r, int g, int b);
    // Clips to the rectangle until the next clip or reset.
    void clip(double x, double y, double w, double h);
    void resetClip();
    // glyphs in font (a number from PdfWriter::fontNumber), their left end
    // on the baseline at (x, y); advance is where the next run would start.
    void text(int font, double size, double x, double y, const quint32* glyphs, size_t count, double advance);
    // Text drawn between these reads as the given text when copied out,
    // whatever glyphs show it (shaped runs, missing characters).
    void beginActualText(const QString& text);
    void endActualText();
    // A filled outline: 'M' x y, 'L' x y, 'C' x1 y1 x2 y2 x y, 'Z'.
    void fillPath(const std::vector<std::pair<char, std::vector<double>>>& elements);

    const QByteArray& bytes();
    bool isEmpty() const { return m_out.isEmpty(); }

private:
    void number(double v);
    void color(int r, int g, int b);
    void endText();
    void forgetState();

    QByteArray m_out;
    QByteArray m_run; // a text run's string, made before it is appended
    bool m_inText = false, m_clipped = false;
    int m_font = -1;
    double m_size = 0;
    int m_fill = -1;                 // 0xRRGGBB
    double m_lineX = 0, m_lineY = 0; // the text line's start
    double m_x = 0, m_y = 0;         // where the next glyph goes
};

class PdfWriter {
public:
    explicit PdfWriter(QIODevice* device) : m_device(device) {}

    void setTitle(const QString& title) { m_title = title; }
    // Writes the header; false when the device fails.
    bool begin();
    // A number for a font whose details are given to finish().
    int fontNumber() { return m_fontCount++; }
    // Compresses the content and writes the page at once.
    bool addPage(double widthPt, double heightPt, const QByteArray& content);
    // Writes the fonts (by number), the page tree and the trailer.
    bool finish(const std::vector<PdfFont>& fonts);
    int pageCount() const { return int(m_pages.size()); }

private:
    int newObject();
    void startObject(int id);
    void write(const QByteArray& bytes);
    void writeStream(int id, const QByteArray& data, const QByteArray& extra = {});
    void writeFont(int fontId, const PdfFont& font);

    QIODevice* m_device;
    QString m_title;
    std::vector<qint64> m_offsets; // by object number - 1; -1 until written
    std::vector<int> m_pages;
    int m_pagesId = 0, m_resourcesId = 0;
    std::vector<int> m_fontIds;
    int m_fontCount = 0;
    qint64 m_position = 0;
    bool m_ok = true;
};

} // namespace cm
