#pragma once
#include <QColor>

namespace cm {

// Settings colours are 0x00BBGGRR.
inline QColor bgrToColor(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace cm
