#pragma once
// THexToCanvas: turns a HexEdit's data into plain-text dump lines and
// draws them page by page (hex printing).
#include "hex/core/hex_format.h"

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>

#include <limits>

class QPainter;
class QPagedPaintDevice;

namespace cm {

class HexEdit;

class HexToCanvas {
public:
    // Next start returned when no source control is set.
    static constexpr qint64 kNoSource = std::numeric_limits<qint64>::max();
    // Next start returned when not one line fits on the page.
    static constexpr qint64 kPageTooSmall = -2;

    HexToCanvas();

    void setHexEditor(HexEdit* edit) { m_edit = edit; }
    HexEdit* hexEditor() const { return m_edit; }

    QFont Font;
    int BytesPerLine = 16;
    int BytesPerColumn = 2;
    TOffsetDisplayStyle OffsetDisplay = odHexC;
    QChar OffsetSeparator = QLatin1Char(':');
    TOffsetDisplayStyle MemFieldDisplay = odHexC;
    QChar MemFieldSeparator = QLatin1Char(';');
    bool DisplayCharField = true;
    QChar CharFieldSeparator;
    bool ShrinkToFit = true;
    bool StretchToFit = true;
    bool SwapNibbles = false;
    QRect Target; // canvas units

    void AssignFromEditor();
    QString FormatLine(qint64 start, qint64 last) const;
    // Draws lines from start; returns the next start, -1 when there is
    // nothing to draw, kPageTooSmall (error set) when no line fits.
    qint64 DrawRange(QPainter& painter, qint64 start, const QString& header, const QString& footer, qint64 last,
                     QString* error = nullptr);

private:
    QPointer<HexEdit> m_edit;
};

// Prints the hex view's data as a dump, style 0..4 as the hex print layout
// menu ("Hex (C style)", "Hex", "Hex (Delphi style)", "Decimal", "Octal").
bool printHexDump(HexEdit& edit, QPagedPaintDevice& device, int layoutStyle, const QString& fileName, QString* error);

} // namespace cm
