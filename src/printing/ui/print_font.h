#pragma once
// One font of a printout at the device's resolution. Printable ASCII is
// looked up once: its glyphs and advances lay a run out without shaping.
#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QRawFont>
#include <QStringView>

#include <array>
#include <vector>

class QPaintDevice;

namespace cm {

class PrintFont {
public:
    PrintFont(const QFont& font, QPaintDevice* device);

    const QFont& font() const { return m_font; }
    // At the device's pixel size; invalid when the font has no outlines.
    const QRawFont& raw() const { return m_raw; }
    const QFontMetricsF& metrics() const { return m_metrics; }
    double dpiY() const { return m_dpiY; }

    // Glyphs and pen positions (from the run's start) of text made only of
    // printable ASCII the font has; false otherwise, and the caller shapes.
    bool layoutAscii(QStringView text, std::vector<quint32>* glyphs, std::vector<QPointF>* positions,
                     double* width) const;
    quint32 asciiGlyph(char16_t c) const { return m_glyphs[c]; }
    // The width of any text.
    double advance(QStringView text) const;

private:
    QFont m_font;
    QFontMetricsF m_metrics;
    QRawFont m_raw;
    double m_dpiY = 72;
    bool m_ascii = false;
    std::array<quint32, 128> m_glyphs{};
    std::array<double, 128> m_advances{};
};

} // namespace cm
