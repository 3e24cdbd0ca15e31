/*
 * Converts between the settings' 0x00BBGGRR integers and QColor, with red in the low byte.
 */
#include "platform/widgets/bgr_color.h"

namespace cm {

QColor bgrToColor(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int colorToBgr(const QColor& color) {
    return (color.blue() << 16) | (color.green() << 8) | color.red();
}

} // namespace cm
