#pragma once
// Small value types shared by the editor control and its logic.
#include <QtGlobal>

namespace cm {

// Colours in the settings' blue-green-red order: 0x00BBGGRR.
using BgrColor = quint32;

enum class EolStyle { Lf, CrLf, Cr };

enum class SelectionMode { Normal, Line, Column };

enum class CaretShape { VerticalLine, HorizontalLine, HalfBlock, Block };

enum class ScrollBars { None, Horizontal, Vertical, Both };

} // namespace cm
