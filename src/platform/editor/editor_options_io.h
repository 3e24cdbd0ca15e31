#pragma once
// Text form of the editor options in the settings file: one key per
// property, named "<component>_<Property>" (EditTemplate_Font, ...).
#include "platform/editor/editor_options.h"

namespace cm {

class IniFile;

void writeEditorOptions(const EditorOptions& options, IniFile& ini, const QString& section, const QString& component);

// Missing or unreadable keys keep their value from defaults.
EditorOptions readEditorOptions(const IniFile& ini, const QString& section, const QString& component,
                                const EditorOptions& defaults);

} // namespace cm
