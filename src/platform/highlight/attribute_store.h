#pragma once
// Highlighter attributes in the key store: one section per language and
// attribute, "Software\Calamint\Highlighters\<language>\<attribute>", with
// Foreground and Background (0x00BBGGRR, kColorNone for none) and Style
// (bold 1, italic 2, underline 4, strike-out 8). General's keywords and
// comment styles live in the language's own section.
#include "platform/highlight/highlighter_model.h"

namespace cm {

class IniFile;

QString highlighterRegistryKey(const QString& language);

// Writes the model into the store and saves the file; false (with the
// reason in error) when the file could not be written.
bool saveHighlighterSettings(const HighlighterModel& model, IniFile& store, QString* error = nullptr);
// Loads what the store holds for the model; false, leaving the model as it
// was, when the store has nothing for this language.
bool loadHighlighterSettings(HighlighterModel& model, const IniFile& store);

// The settings that decide what happens when a highlighter is given to an
// editor (read from the settings file by the caller).
struct HighlighterSettings {
    bool rememberHighlighter = true; // General\RememberHighlighter
    bool autoLoad = true;            // General\AutoLoadHighlighterSettings
    bool useSettings = false;        // Settings\EditWindow_Highlighter_UseSettings
    int settingsIndex = 0;           // Settings\EditWindow_Highlighter_Settings
};
// The remembered preset, then the stored colours (reloaded on every call).
void applyHighlighterSettings(HighlighterModel* model, const HighlighterSettings& settings, const IniFile& store);

} // namespace cm
