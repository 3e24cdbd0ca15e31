/*
 * Loads and stores MacroSettings in an IniFile. The load and save macro files and their run counts
 * go under the Macros section, and the two check items go under Edit_Template. read and write use
 * the same sections and keys, so a value that is written reads back into the same field.
 */
#include "macros/core/macro_settings.h"

#include "platform/storage/ini_file.h"

namespace cm {

namespace {
const QString kMacros = QStringLiteral("Macros");
// The check items are stored properties of the editor template's storage.
const QString kEditTemplate = QStringLiteral("Edit_Template");
} // namespace

void MacroSettings::read(const IniFile& ini) {
    loadFile = ini.readString(kMacros, QStringLiteral("Macro_LoadFile"));
    saveFile = ini.readString(kMacros, QStringLiteral("Macro_SaveFile"));
    // The run counts fall back to 1 here, the same value as the struct's defaults.
    loadRuns = ini.readInt(kMacros, QStringLiteral("Macro_LoadFile_Run"), 1);
    saveRuns = ini.readInt(kMacros, QStringLiteral("Macro_SaveFile_Run"), 1);
    // Both check items are read from Edit_Template, not Macros, and fall back to true like the
    // struct fields.
    askForName = ini.readBool(kEditTemplate, QStringLiteral("MAskForName_Checked"), true);
    warn = ini.readBool(kEditTemplate, QStringLiteral("MWarn_Checked"), true);
}

void MacroSettings::write(IniFile& ini) const {
    ini.writeString(kMacros, QStringLiteral("Macro_LoadFile"), loadFile);
    ini.writeString(kMacros, QStringLiteral("Macro_SaveFile"), saveFile);
    ini.writeInt(kMacros, QStringLiteral("Macro_LoadFile_Run"), loadRuns);
    ini.writeInt(kMacros, QStringLiteral("Macro_SaveFile_Run"), saveRuns);
    ini.writeBool(kEditTemplate, QStringLiteral("MAskForName_Checked"), askForName);
    ini.writeBool(kEditTemplate, QStringLiteral("MWarn_Checked"), warn);
}

} // namespace cm
