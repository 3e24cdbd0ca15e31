#pragma once
// Conversions between the editor's plain option values and Qt's types.
#include <QColor>
#include <QFont>
#include <QKeySequence>
#include "platform/editor/editor_options.h"
#include "platform/widgets/bgr_color.h"

namespace cm {

// The font the editor shows for a font setting (a missing family falls back
// to a fixed-pitch one).
QFont toQFont(const FontSpec& fontSpec);
// A font chosen in a font dialog, keeping the given colour.
FontSpec fromQFont(const QFont& font, BgrColor color);

// A binding's keys as the keyboard page shows them; "<none>" without keys.
inline QString keyBindingText(const KeyBinding& binding) {
    if (binding.key == 0)
        return QStringLiteral("<none>");
    const QKeySequence keys = binding.key2 ? QKeySequence(binding.key, binding.key2) : QKeySequence(binding.key);
    return keys.toString(QKeySequence::NativeText);
}

} // namespace cm
