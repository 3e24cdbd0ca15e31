/*
 * Reads the shell's keys from Calamint.ini into ShellSettings, each read with its own default for
 * a missing key. It writes back the few values kept in memory until exit, and it can re-read the
 * rest after the preferences dialog has written them.
 */
#include "app/core/shell_settings.h"

#include "platform/files/file_paths.h"

#include <algorithm>

namespace cm {

namespace {
const QString General = QStringLiteral("General");
const QString Editor = QStringLiteral("Editor");
const QString Settings = QStringLiteral("Settings");
} // namespace

void ShellSettings::load(const IniFile& ini) {
    reOpenLast = ini.readBool(General, "ReOpenLast", true);
    lastFileWasMaximized = ini.readBool(General, "LastFileWasMaximized", false);
    lastPreferencesTab = ini.readInt(General, "LastPreferencesTab", 0);
    autoHighlighter = ini.readBool(General, "AutoHighlighter", true);
    rememberHighlighter = ini.readBool(General, "RememberHighlighter", true);
    autoLoadHighlighterSettings = ini.readBool(General, "AutoLoadHighlighterSettings", true);
    rememberCaretPosition = ini.readBool(General, "RememberCaretPosition", true);
    rememberBookmarks = ini.readBool(General, "RememberBookmarks", true);
    createBackup = ini.readBool(General, "CreateBackup", false);
    // The stored text passes through normalizeBackupExtension, so the field holds the normalized
    // form however the file spells it.
    backupExtension = normalizeBackupExtension(ini.readString(General, "BackupExtension", "BAK"));
    // The limit lives in the Edit_Template section and is clamped to 1..100, so 0 becomes 1 and
    // 500 becomes 100.
    recentFilesLimit = std::clamp(ini.readInt(QStringLiteral("Edit_Template"), "MRUList_MaxItems", 10), 1, 100);
    specialColorFG = ini.readInt(Editor, "SpecialColorFG", 0);
    specialColorBG = ini.readInt(Editor, "SpecialColorBG", 65535);
    editWindowHighlighter = ini.readString(Settings, "EditWindow_Highlighter");
    editWindowHighlighterUseSettings = ini.readBool(Settings, "EditWindow_Highlighter_UseSettings", false);
    editWindowHighlighterSettings = ini.readInt(Settings, "EditWindow_Highlighter_Settings", 0);
}

void ShellSettings::saveExitKeys(IniFile& ini) const {
    ini.writeInt(General, "LastPreferencesTab", lastPreferencesTab);
    ini.writeInt(Editor, "SpecialColorBG", specialColorBG);
    ini.writeInt(Editor, "SpecialColorFG", specialColorFG);
}

void ShellSettings::reloadPreferenceKeys(const IniFile& ini) {
    // A copy is taken first because load overwrites every field it reads. The four in-memory
    // fields are then restored from it, so a reload cannot undo the window state or the exit keys.
    const ShellSettings kept = *this;
    load(ini);
    lastFileWasMaximized = kept.lastFileWasMaximized;
    lastPreferencesTab = kept.lastPreferencesTab;
    specialColorFG = kept.specialColorFG;
    specialColorBG = kept.specialColorBG;
}

bool readAllowMultipleInstances(const IniFile& ini) {
    // Multiple instances are off unless the key says otherwise, which makes the single-instance
    // hand-over the default.
    return ini.readBool(General, "AllowMultipleInstances", false);
}

} // namespace cm
