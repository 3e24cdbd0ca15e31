#include "search/core/replace_placement.h"

#include <QtNumeric>

namespace cm {

QPoint replaceConfirmPosition(const QRect& window, QPoint anchor, int lineHeight, QSize dialog) {
    const int w = dialog.width();
    const int h = dialog.height();
    int x;
    if (window.width() <= w) {
        // Centred over a window narrower than the dialog (C++ division rounds toward zero).
        x = window.left() - (w - window.width()) / 2;
    } else {
        x = anchor.x();
        if (x + w > window.left() + window.width())
            x = window.left() + window.width() - w;
    }
    const int y1 = anchor.y();
    const int y2 = anchor.y() + lineHeight;
    // Rounded multiply-divide of two thirds of the height.
    const int twoThirds = int(qRound(double(window.height()) * 2.0 / 3.0));
    const int y = y2 > window.top() + twoThirds ? y1 - h - 4 : y2 + 4;
    return {x, y};
}

} // namespace cm
