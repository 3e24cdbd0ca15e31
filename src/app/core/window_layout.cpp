#include "app/core/window_layout.h"

namespace cm {

QList<QRect> tileWindows(const QRect& area, int count, TileDirection direction) {
    QList<QRect> frames;
    if (count <= 0 || area.isEmpty())
        return frames;
    const bool rows = direction == TileDirection::Horizontal;
    const int total = rows ? area.height() : area.width();
    const int step = total / count;
    for (int i = 0; i < count; ++i) {
        const int start = i * step;
        const int size = i == count - 1 ? total - start : step;
        frames << (rows ? QRect(area.left(), area.top() + start, area.width(), size)
                        : QRect(area.left() + start, area.top(), size, area.height()));
    }
    return frames;
}

} // namespace cm
