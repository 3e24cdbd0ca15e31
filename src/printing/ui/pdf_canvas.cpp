/*
 * Writes pages straight into PDF content streams. PdfFontSet numbers each face once, keeps ASCII
 * glyph and width tables for a fast path, and records the used glyphs and the text each one shows.
 * Its fonts() then turns every face into a subset font program with metrics and a glyph-to-text
 * map. PdfCanvas converts device units to points, draws simple runs from those tables, and
 * otherwise lays text out with QTextLayout inside an ActualText span. Shaped glyphs are written
 * one by one, or as filled outlines when their face cannot be embedded. takePage hands over one
 * page's content and starts the next one empty.
 */
#include "printing/ui/pdf_canvas.h"

#include "printing/core/font_subset.h"
#include "printing/ui/print_font.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QTextLayout>

#include <fontconfig/fontconfig.h>

namespace cm {

namespace {

// Identifies a face by family, style name, weight and style. Two QRawFonts that agree on all four
// share one PDF font.
QString fontKey(const QRawFont& raw) {
    return raw.familyName() + QLatin1Char('|') + raw.styleName() + QLatin1Char('|') + QString::number(raw.weight()) +
           QLatin1Char('|') + QString::number(int(raw.style()));
}

// Keeps only printable ASCII from "family-style", dropping spaces, controls and the listed
// delimiter characters. The result is "Font" when nothing remains.
QByteArray fallbackName(const QRawFont& raw) {
    QByteArray name;
    for (const QChar c : raw.familyName() + QLatin1Char('-') + raw.styleName())
        if (c.unicode() > 32 && c.unicode() < 127 && !QStringLiteral("[](){}<>/%#").contains(c))
            name += char(c.unicode());
    return name.isEmpty() ? QByteArray("Font") : name;
}

} // namespace

namespace {

// A face whose file holds CFF or glyf outlines is treated as embeddable.
bool hasOutlineTables(const QRawFont& raw) {
    return raw.isValid() && (!raw.fontTable("CFF ").isEmpty() || !raw.fontTable("glyf").isEmpty());
}

} // namespace

// Returns raw itself when it is invalid or already has outlines. Otherwise it asks fontconfig for
// files of the same family and style and takes the first CFF or TrueType file with outline tables,
// loaded at raw's pixel size. An invalid QRawFont is returned when no file qualifies.
QRawFont PdfFontSet::embeddable(const QRawFont& raw) {
    if (!raw.isValid() || hasOutlineTables(raw))
        return raw;
    QRawFont found;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(raw.familyName().toUtf8().constData()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(raw.styleName().toUtf8().constData()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_FONTFORMAT, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
        // The loop stops at the first match, so later files are not opened.
        for (int i = 0; i < set->nfont && !found.isValid(); ++i) {
            FcChar8* file = nullptr;
            FcChar8* format = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
                FcPatternGetString(set->fonts[i], FC_FONTFORMAT, 0, &format) != FcResultMatch)
                continue;
            const QByteArray kind(reinterpret_cast<const char*>(format));
            if (kind != "CFF" && kind != "TrueType")
                continue;
            QRawFont candidate(QString::fromUtf8(reinterpret_cast<const char*>(file)), raw.pixelSize());
            if (hasOutlineTables(candidate))
                found = candidate;
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// A key already present returns its first number. simpleRun, glyphOf, markGlyph and fonts() index
// m_fonts by that number, so fontNumber() must equal the new entry's position.
int PdfFontSet::add(const QRawFont& face, const QString& key) {
    if (const auto it = m_byName.find(key); it != m_byName.end())
        return it->second;
    const int n = m_writer.fontNumber();
    Entry e;
    e.face = face;
    QString ascii;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        ascii += QChar(c);
    const QList<quint32> glyphs = face.glyphIndexesForString(ascii);
    QRawFont em = face;
    // Widths are measured at 1000 pixels per em, the unit PDF uses for glyph widths.
    em.setPixelSize(1000);
    const QList<QPointF> advances = em.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    // The ASCII fast path is on only when all 95 characters from space to tilde map to nonzero
    // glyphs.
    e.ascii = glyphs.size() == ascii.size() && !glyphs.contains(0u);
    for (qsizetype i = 0; e.ascii && i < ascii.size(); ++i) {
        e.asciiGlyphs[ascii[i].unicode()] = glyphs[i];
        e.asciiAdvances[ascii[i].unicode()] = advances.value(i).x();
    }
    m_fonts.push_back(std::move(e));
    m_byName[key] = n;
    return n;
}

// Cached per PrintFont address, so the same object always gets the same number, including -1 when
// no embeddable face exists.
int PdfFontSet::numberOf(const PrintFont& font) {
    if (const auto it = m_byPrintFont.find(&font); it != m_byPrintFont.end())
        return it->second;
    const QRawFont face = embeddable(font.raw());
    // A stand-in face is told apart from the one Qt chose: its glyph ids differ.
    const bool standIn = !hasOutlineTables(font.raw());
    const int n = face.isValid() && hasOutlineTables(face)
                      ? add(face, (standIn ? QStringLiteral("stand-in|") : QString()) + fontKey(face))
                      : -1;
    m_byPrintFont[&font] = n;
    return n;
}

// Returns the glyphs and the total width in thousandths of an em, or false to send the caller to
// shaping. ASCII uses the prebuilt tables. Other characters from U+00A0 below U+0590, combining
// marks excepted, are looked up once and cached in others. A missing glyph, 0, is cached too, so
// the same character fails at once next time.
bool PdfFontSet::simpleRun(int number, QStringView text, std::vector<quint32>* glyphs, double* advance) {
    Entry& e = m_fonts[size_t(number)];
    if (!e.ascii)
        return false;
    glyphs->clear();
    double x = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= 0x20 && c <= 0x7E) {
            glyphs->push_back(e.asciiGlyphs[c]);
            x += e.asciiAdvances[c];
            // Marks the character so that fonts() maps its glyph back to it.
            e.asciiUsed.set(c);
            continue;
        }
        // Below Hebrew no script is shaped; combining marks are.
        if (c < 0xA0 || c >= 0x590 || (c >= 0x300 && c < 0x370))
            return false;
        auto it = e.others.find(c);
        if (it == e.others.end()) {
            const quint32 g = e.face.glyphIndexesForString(QString(ch)).value(0);
            QRawFont em = e.face;
            em.setPixelSize(1000);
            const double w =
                g ? em.advancesForGlyphIndexes(QList<quint32>{g}, QRawFont::UseDesignMetrics).value(0).x() : 0;
            it = e.others.emplace(c, std::make_pair(g, w)).first;
            if (g)
                e.glyphs[g] = QString(ch);
        }
        if (it->second.first == 0)
            return false;
        glyphs->push_back(it->second.first);
        x += it->second.second;
    }
    *advance = x;
    return true;
}

// Cached per fontKey for faces that come out of shaping. A face without outline tables gets -1.
int PdfFontSet::numberOf(const QRawFont& raw) {
    const QString key = fontKey(raw);
    if (const auto it = m_shaped.find(key); it != m_shaped.end())
        return it->second;
    // Shaped glyph ids belong to this very file: a stand-in face (see
    // embeddable()) would show other glyphs.
    const int n = hasOutlineTables(raw) ? add(raw, key) : -1;
    m_shaped[key] = n;
    return n;
}

// The glyph for a character in the face with this number, or 0 when the face has none.
quint32 PdfFontSet::glyphOf(int number, const QString& character) const {
    return m_fonts[size_t(number)].face.glyphIndexesForString(character).value(0);
}

// The first text recorded for a glyph is kept. An empty text never replaces one, so a call with
// QString() only makes sure the glyph is listed.
void PdfFontSet::markGlyph(int number, quint32 glyph, const QString& text) {
    QString& known = m_fonts[size_t(number)].glyphs[glyph];
    if (known.isEmpty())
        known = text;
}

// Works through the faces in number order. For each, it merges the recorded glyphs with the used
// ASCII ones, subsets the program to exactly that set, and scales the metrics to 1000 units per
// em.
std::vector<PdfFont> PdfFontSet::fonts() const {
    std::vector<PdfFont> out;
    for (const Entry& e : m_fonts) {
        // The recorded glyphs come first; ASCII text then takes over for any glyph it shares with
        // them.
        std::map<quint32, QString> glyphText = e.glyphs;
        for (char16_t c = 0; c < 128; ++c)
            if (e.asciiUsed.test(c))
                glyphText[e.asciiGlyphs[c]] = QString(QChar(c));
        std::set<quint32> used;
        QList<quint32> list;
        for (const auto& [glyph, text] : glyphText) {
            used.insert(glyph);
            list << glyph;
        }
        QRawFont em = e.face;
        em.setPixelSize(1000);
        const FontTableReader tables = [&e](const char* tag) { return e.face.fontTable(tag); };
        const FontFacts facts = fontFacts(tables);
        PdfFont f;
        f.postScriptName = facts.postScriptName.isEmpty() ? fallbackName(e.face) : facts.postScriptName;
        const QByteArray cff = e.face.fontTable("CFF ");
        if (!cff.isEmpty()) {
            f.kind = PdfFont::Program::Cff;
            // A CFF subset that comes back empty falls back to the whole table, marked as not
            // subset.
            f.program = subsetCff(cff, used);
            f.subset = !f.program.isEmpty();
            if (!f.subset)
                f.program = cff;
        } else {
            f.kind = PdfFont::Program::TrueType;
            f.program = subsetTrueType(tables, used);
            f.subset = true;
        }
        // Converts font units to 1000 per em. For example, with 2048 units per em a bounding-box
        // value of 2048 becomes 1000.
        const double scale = 1000.0 / facts.unitsPerEm;
        for (int i = 0; i < 4; ++i)
            f.bbox[i] = facts.bbox[i] * scale;
        f.ascent = em.ascent();
        // Qt gives descent as a positive distance, while PDF expects it as a negative value.
        f.descent = -em.descent();
        f.capHeight = em.capHeight();
        f.italicAngle = facts.italicAngle;
        f.fixedPitch = facts.fixedPitch;
        f.italic = e.face.style() != QFont::StyleNormal;
        // Widths are measured for every listed glyph, so each glyph the content uses has its own
        // width entry.
        const QList<QPointF> advances = em.advancesForGlyphIndexes(list, QRawFont::UseDesignMetrics);
        for (qsizetype i = 0; i < list.size(); ++i)
            f.widths[list[i]] = advances.value(i).x();
        f.text = std::move(glyphText);
        out.push_back(std::move(f));
    }
    return out;
}

// Device units become points. At 600 dpi the scale is 0.12, so 600 device units become 72 points.
PdfCanvas::PdfCanvas(PdfFontSet& fonts, QPaintDevice* device, double pageHeightPt, double dpiX, double dpiY)
    : m_fonts(fonts), m_device(device), m_height(pageHeightPt), m_scaleX(72.0 / dpiX), m_scaleY(72.0 / dpiY) {}

void PdfCanvas::fillRect(const QRectF& rect, const QColor& color) {
    m_content.setFillColor(color.red(), color.green(), color.blue());
    // The rectangle is given by its bottom edge through py, its lower left corner on PDF's upward
    // y axis. Sizes are scaled separately per axis.
    m_content.fillRect(px(rect.left()), py(rect.bottom()), rect.width() * m_scaleX, rect.height() * m_scaleY);
}

void PdfCanvas::drawLine(const QLineF& line, const QColor& color, double width) {
    // Line width is scaled by the horizontal factor only.
    m_content.strokeLine(px(line.x1()), py(line.y1()), px(line.x2()), py(line.y2()), width * m_scaleX, color.red(),
                         color.green(), color.blue());
}

void PdfCanvas::drawRect(const QRectF& rect, const QColor& color, double width) {
    m_content.strokeRect(px(rect.left()), py(rect.bottom()), rect.width() * m_scaleX, rect.height() * m_scaleY,
                         width * m_scaleX, color.red(), color.green(), color.blue());
}

// The clip goes to the content stream, which also undoes it in resetClip.
void PdfCanvas::setClip(const QRectF& rect) {
    m_content.clip(px(rect.left()), py(rect.bottom()), rect.width() * m_scaleX, rect.height() * m_scaleY);
}

void PdfCanvas::resetClip() {
    m_content.resetClip();
}

void PdfCanvas::drawText(const PrintFont& font, QPointF baseline, QStringView text, const QColor& color) {
    m_content.setFillColor(color.red(), color.green(), color.blue());
    const int number = m_fonts.numberOf(font);
    // Size in points from the raw font's pixel size. For example, 50 pixels at 600 dpi is 6
    // points.
    const double size = font.raw().pixelSize() * 72.0 / font.dpiY();
    double advance = 0;
    // The fast path writes the whole string as one text run, its width scaled from thousandths of
    // an em to points. Anything else is shaped.
    if (number >= 0 && m_fonts.simpleRun(number, text, &m_glyphs, &advance))
        m_content.text(number, size, px(baseline.x()), py(baseline.y()), m_glyphs.data(), m_glyphs.size(),
                       advance * size / 1000);
    else
        shaped(font, baseline, text);
    // Underline and strike-out are drawn as filled bars on both paths, as wide as the print font
    // measures the text.
    if (font.font().underline() || font.font().strikeOut())
        decorations(font, baseline, font.advance(text), color);
}

void PdfCanvas::shaped(const PrintFont& font, QPointF baseline, QStringView text) {
    // Lays the text out as one unbounded line on the page's device, so positions come in device
    // units.
    QTextLayout layout(text.toString(), font.font(), m_device);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return;
    // Glyph positions are relative to the line's top, hence an origin one ascent above the
    // baseline.
    const QPointF origin(baseline.x(), baseline.y() - line.ascent());
    // ActualText carries the original string, so copying text out returns it even where glyphs are
    // drawn as outlines.
    m_content.beginActualText(text.toString());
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
        const int number = m_fonts.numberOf(raw);
        // Glyphs of the face Qt chose that must be shown by its stand-in.
        std::map<quint32, quint32> standInGlyphs;
        const int standIn = number < 0 && fontKey(raw) == fontKey(font.raw()) ? m_fonts.numberOf(font) : -1;
        // Which character each glyph shows, for copying text out.
        for (const uint code : text.toUcs4()) {
            // Each code point is turned back into a string to find its glyph. Only glyphs present
            // in this run are recorded.
            const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
            const quint32 g = raw.glyphIndexesForString(ch).value(0);
            if (g == 0 || !glyphs.contains(g))
                continue;
            if (number >= 0) {
                m_fonts.markGlyph(number, g, ch);
            } else if (standIn >= 0) {
                if (const quint32 other = m_fonts.glyphOf(standIn, ch)) {
                    standInGlyphs[g] = other;
                    m_fonts.markGlyph(standIn, other, ch);
                }
            }
        }
        // Every glyph of an embedded run is listed, including ones no single character maps to,
        // such as ligatures.
        if (number >= 0)
            for (const quint32 g : glyphs)
                m_fonts.markGlyph(number, g, QString());
        const double size = raw.pixelSize() * 72.0 / font.dpiY();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QPointF at = origin + positions[i];
            if (number >= 0) {
                const quint32 g = glyphs[i];
                // One glyph per text object at its own position. The advance is converted from
                // device units to points.
                m_content.text(number, size, px(at.x()), py(at.y()), &g, 1, advances.value(i).x() * m_scaleX);
                continue;
            }
            if (const auto it = standInGlyphs.find(glyphs[i]); it != standInGlyphs.end()) {
                m_content.text(standIn, size, px(at.x()), py(at.y()), &it->second, 1, advances.value(i).x() * m_scaleX);
                continue;
            }
            // A font that cannot be embedded is drawn as outlines.
            const QPainterPath path = raw.pathForGlyph(glyphs[i]).translated(at);
            std::vector<std::pair<char, std::vector<double>>> elements;
            for (int k = 0; k < path.elementCount(); ++k) {
                const QPainterPath::Element e = path.elementAt(k);
                // A cubic segment takes three elements, two control points and the end point,
                // which are consumed together as one C entry.
                if (e.type == QPainterPath::CurveToElement && k + 2 < path.elementCount()) {
                    const QPainterPath::Element c2 = path.elementAt(k + 1), end = path.elementAt(k + 2);
                    elements.push_back({'C', {px(e.x), py(e.y), px(c2.x), py(c2.y), px(end.x), py(end.y)}});
                    k += 2;
                } else {
                    // Every other element is taken as a move or a line to its point.
                    elements.push_back({e.type == QPainterPath::MoveToElement ? 'M' : 'L', {px(e.x), py(e.y)}});
                }
            }
            if (!elements.empty())
                m_content.fillPath(elements);
        }
    }
    m_content.endActualText();
}

void PdfCanvas::decorations(const PrintFont& font, QPointF baseline, double width, const QColor& color) {
    const QFontMetricsF& m = font.metrics();
    // Bars are at least one device unit thick.
    const double thickness = std::max(m.lineWidth(), 1.0);
    if (font.font().underline())
        fillRect(QRectF(baseline.x(), baseline.y() + m.underlinePos() - thickness / 2, width, thickness), color);
    if (font.font().strikeOut())
        fillRect(QRectF(baseline.x(), baseline.y() - m.strikeOutPos() - thickness / 2, width, thickness), color);
}

// Returns this page's content and resets the content object, so the next page starts blank. Fonts
// stay in the shared PdfFontSet.
QByteArray PdfCanvas::takePage() {
    QByteArray page = m_content.bytes();
    m_content = PdfContent();
    return page;
}

} // namespace cm
