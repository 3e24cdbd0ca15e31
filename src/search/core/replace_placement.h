#pragma once
// Where the replace confirmation goes: beside the occurrence, inside the
// document window, above the line when the line is in the window's lower third.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace cm {

// window: the document window's client rectangle on the screen; anchor: the
// occurrence's top-left on the screen; lineHeight in pixels; dialog: its size.
QPoint replaceConfirmPosition(const QRect& window, QPoint anchor, int lineHeight, QSize dialog);

} // namespace cm
