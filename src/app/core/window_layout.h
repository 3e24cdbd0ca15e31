#pragma once
// Tiling the document windows: our own geometry, the same on every style.
#include <QList>
#include <QRect>

namespace cm {

enum class TileDirection {
    Horizontal, // full-width windows, one below the other
    Vertical,   // full-height windows, side by side
};

// The frames of count windows filling area; the last one takes what the
// division leaves, so nothing is left uncovered.
QList<QRect> tileWindows(const QRect& area, int count, TileDirection direction);

// Places of count minimised windows of one size lined up along the bottom
// of area, left to right, each further row above the last.
QList<QPoint> arrangeIcons(const QRect& area, const QSize& icon, int count);

} // namespace cm
