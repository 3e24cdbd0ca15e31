#include "app/core/shell_settings.h"

#include "platform/files/file_paths.h"

#include <algorithm>

namespace cm {

namespace {
const QString General = QStringLiteral("General");
const QString Editor = QStringLiteral("Editor");
const QString Settings = QStringLiteral("Settings");
const QString Macros = QStringLiteral("Macros");
} // namespace

void ShellSettings::load(const IniFile& ini, const QString& resources) {
    allowMultipleInstances = ini.readBool(General, "AllowMultipleInstances", false);
    reOpenLast = ini.readBool(General, "ReOpenLast", true);
    lastFileWasMaximized = ini.readBool(General, "LastFileWasMaximized", false);
    lastPreferencesTab = ini.readInt(General, "LastPreferencesTab", 0);
    autoHighlighter = ini.readBool(General, "AutoHighlighter", true);
    rememberHighlighter = ini.readBool(General, "RememberHighlighter", true);
    autoLoadHighlighterSettings = ini.readBool(General, "AutoLoadHighlighterSettings", true);
    rememberCaretPosition = ini.readBool(General, "RememberCaretPosition", true);
    rememberBookmarks = ini.readBool(General, "RememberBookmarks", true);
    otherBookMarkImages = ini.readBool(General, "OtherBookMarkImages", false);
    createBackup = ini.readBool(General, "CreateBackup", false);
    backupExtension = normalizeBackupExtension(ini.readString(General, "BackupExtension", "BAK"));
    const QString res = resources.endsWith('/') ? resources : resources + '/';
    codeCompletionFile = ini.readString(General, "CodeCompletionFile", res + "Templates/General.txt");
    autoCompletionFile = ini.readString(General, "AutoCompletionFile", res + "Templates/Delphi32.dci");
    dictionaryFile = ini.readString(General, "DictionaryFile", res + "Dictionary/English.dic");
    wrapLimit = ini.readInt(Editor, "WrapLimit", 80);
    recentFilesLimit = std::clamp(ini.readInt(QStringLiteral("Edit_Template"), "MRUList_MaxItems", 10), 1, 100);
    specialColorFG = ini.readInt(Editor, "SpecialColorFG", 0);
    specialColorBG = ini.readInt(Editor, "SpecialColorBG", 65535);
    editWindowHighlighter = ini.readString(Settings, "EditWindow_Highlighter");
    editWindowHighlighterUseSettings = ini.readBool(Settings, "EditWindow_Highlighter_UseSettings", false);
    editWindowHighlighterSettings = ini.readInt(Settings, "EditWindow_Highlighter_Settings", 0);
    macroLoadFile = ini.readString(Macros, "Macro_LoadFile");
    macroSaveFile = ini.readString(Macros, "Macro_SaveFile");
    macroLoadFileRun = ini.readInt(Macros, "Macro_LoadFile_Run", 1);
    macroSaveFileRun = ini.readInt(Macros, "Macro_SaveFile_Run", 1);
}

void ShellSettings::saveExitKeys(IniFile& ini) const {
    ini.writeInt(General, "LastPreferencesTab", lastPreferencesTab);
    ini.writeString(Macros, "Macro_LoadFile", macroLoadFile);
    ini.writeString(Macros, "Macro_SaveFile", macroSaveFile);
    ini.writeInt(Macros, "Macro_LoadFile_Run", macroLoadFileRun);
    ini.writeInt(Macros, "Macro_SaveFile_Run", macroSaveFileRun);
    ini.writeInt(Editor, "SpecialColorBG", specialColorBG);
    ini.writeInt(Editor, "SpecialColorFG", specialColorFG);
}

void ShellSettings::reloadPreferenceKeys(const IniFile& ini, const QString& resources) {
    const ShellSettings kept = *this;
    load(ini, resources);
    lastFileWasMaximized = kept.lastFileWasMaximized;
    lastPreferencesTab = kept.lastPreferencesTab;
    specialColorFG = kept.specialColorFG;
    specialColorBG = kept.specialColorBG;
    macroLoadFile = kept.macroLoadFile;
    macroSaveFile = kept.macroSaveFile;
    macroLoadFileRun = kept.macroLoadFileRun;
    macroSaveFileRun = kept.macroSaveFileRun;
}

bool readAllowMultipleInstances(const IniFile& ini) {
    return ini.readBool(General, "AllowMultipleInstances", false);
}

} // namespace cm
