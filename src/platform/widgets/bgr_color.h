#pragma once
// Colours in the settings are 0x00BBGGRR integers.
#include <QColor>

namespace cm {

QColor bgrToColor(int bgr);
int colorToBgr(const QColor& color);

} // namespace cm
