#pragma once
// One named attribute of a language: colours as 0x00BBGGRR values (or
// kColorNone for the editor's own colour) and a font style set.
#include "platform/highlight/roles.h"

#include <QString>
#include <QStringList>

namespace cm {

using Color = quint32;
constexpr Color kColorNone = 0x1FFFFFFF;

enum FontStyle { StyleBold = 1, StyleItalic = 2, StyleUnderline = 4, StyleStrikeOut = 8 };

struct TextAttribute {
    QString name;
    Role role = Role::Identifier;
    Color foreground = kColorNone;
    Color background = kColorNone;
    int style = 0;
    bool operator==(const TextAttribute&) const = default;
};

// Built-in colour schemes, applied by role. Preset 0 is the default look.
QStringList highlighterPresetNames();
// False when the preset number is out of range.
bool presetAttribute(int preset, Role role, Color* foreground, Color* background, int* style);

} // namespace cm
