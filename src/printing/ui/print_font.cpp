/*
 * Pairs a QFont with metrics for the device and a QRawFont sized to the device's vertical dpi. For
 * printable ASCII it stores glyph ids and design advances once, so layoutAscii and advance can
 * place such text without Qt's shaping. Any other text makes layoutAscii return false and makes
 * advance fall back to QFontMetricsF.
 */
#include "printing/ui/print_font.h"

#include <QPaintDevice>

namespace cm {

namespace {

constexpr char16_t kFirstPrintable = 0x20, kLastPrintable = 0x7E;

} // namespace

PrintFont::PrintFont(const QFont& font, QPaintDevice* device)
    : m_font(font),
      m_metrics(font, device),
      m_raw(QRawFont::fromFont(font)),
      m_dpiY(device ? device->logicalDpiY() : 72) {
    if (!m_raw.isValid())
        return;
    // Pixel sizes count as 96 dpi: 12 px is 9 pt, which becomes 75 px at 600 dpi.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    m_raw.setPixelSize(points * m_dpiY / 72.0);
    QString ascii;
    for (char16_t c = kFirstPrintable; c <= kLastPrintable; ++c)
        ascii += QChar(c);
    const QList<quint32> glyphs = m_raw.glyphIndexesForString(ascii);
    // If the glyph count does not match the characters, the table stays off.
    if (glyphs.size() != ascii.size())
        return;
    const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    m_ascii = true;
    for (qsizetype i = 0; i < ascii.size(); ++i) {
        const char16_t c = ascii.at(i).unicode();
        m_glyphs[c] = glyphs[i];
        m_advances[c] = advances.value(i).x();
        // A missing glyph would need another font: shaping finds it.
        if (glyphs[i] == 0)
            m_ascii = false;
    }
}

bool PrintFont::layoutAscii(QStringView text, std::vector<quint32>* glyphs, std::vector<QPointF>* positions,
                            double* width) const {
    // false tells the caller to shape the text instead.
    if (!m_ascii)
        return false;
    glyphs->clear();
    positions->clear();
    double x = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        // A tab, a control character or any non-ASCII character abandons the whole run.
        if (c < kFirstPrintable || c > kLastPrintable)
            return false;
        glyphs->push_back(m_glyphs[c]);
        positions->emplace_back(x, 0);
        x += m_advances[c];
    }
    *width = x;
    return true;
}

double PrintFont::advance(QStringView text) const {
    // This is the same table lookup as layoutAscii; text that falls outside it is measured by
    // QFontMetricsF for the device.
    if (m_ascii) {
        double x = 0;
        bool plain = true;
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            if (c < kFirstPrintable || c > kLastPrintable) {
                plain = false;
                break;
            }
            x += m_advances[c];
        }
        if (plain)
            return x;
    }
    return m_metrics.horizontalAdvance(text.toString());
}

} // namespace cm
