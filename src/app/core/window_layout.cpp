/*
 * Computes window geometry: tileWindows splits an area into equal strips, and arrangeIcons places
 * same-size icons in rows from the bottom-left corner upwards.
 */
#include "app/core/window_layout.h"

namespace cm {

QList<QRect> tileWindows(const QRect& area, int count, TileDirection direction) {
    QList<QRect> frames;
    if (count <= 0 || area.isEmpty())
        return frames;
    const bool rows = direction == TileDirection::Horizontal;
    const int total = rows ? area.height() : area.width();
    // Example: a height of 100 in 3 rows gives step 33 and strips of 33, 33 and 34. When count
    // exceeds total, step is 0 and the last strip takes the whole area.
    const int step = total / count;
    for (int i = 0; i < count; ++i) {
        const int start = i * step;
        const int size = i == count - 1 ? total - start : step;
        frames << (rows ? QRect(area.left(), area.top() + start, area.width(), size)
                        : QRect(area.left() + start, area.top(), size, area.height()));
    }
    return frames;
}

QList<QPoint> arrangeIcons(const QRect& area, const QSize& icon, int count) {
    QList<QPoint> places;
    if (icon.width() <= 0 || icon.height() <= 0)
        return places;
    // At least one per row, so a narrow area still places every window.
    const int perRow = qMax(1, area.width() / icon.width());
    for (int i = 0; i < count; ++i)
        places << QPoint(area.left() + (i % perRow) * icon.width(),
                         area.top() + area.height() - (i / perRow + 1) * icon.height());
    return places;
}

} // namespace cm
