#pragma once
// The application shell's keys in Calamint.ini, with their defaults.
#include "platform/storage/ini_file.h"

#include <QString>

namespace cm {

struct ShellSettings {
    // [General]
    bool reOpenLast = true;
    bool lastFileWasMaximized = false;
    int lastPreferencesTab = 0;
    bool autoHighlighter = true;
    bool rememberHighlighter = true;
    bool autoLoadHighlighterSettings = true;
    bool rememberCaretPosition = true;
    bool rememberBookmarks = true;
    bool createBackup = false;
    QString backupExtension = QStringLiteral(".BAK"); // stored form with the dot
    // [Edit_Template]: the recent files list's maximum.
    int recentFilesLimit = 10;
    int specialColorFG = 0;     // 0x00BBGGRR, black
    int specialColorBG = 65535; // yellow
    // [Settings]
    QString editWindowHighlighter;
    bool editWindowHighlighterUseSettings = false;
    int editWindowHighlighterSettings = 0;

    void load(const IniFile& ini);
    // The keys the main window writes at exit when settings are saved on exit.
    void saveExitKeys(IniFile& ini) const;
    // Reads again the keys the preferences dialog writes; those kept in
    // memory until exit (the exit keys, the window state) stay as they are.
    void reloadPreferenceKeys(const IniFile& ini);
};

// Quick settings: menu check marks persisted through form storage.
struct QuickSettings {
    bool checkIfFileExists = true;
    bool alwaysOpenHex = true;
    bool hex2Text = true;
    // Unchecked unless the user chose it: checked, closing discards unsaved text.
    bool noConfirmation = false;
    bool showFullPath = false;
    bool saveOnExit = true;
    bool logErrors = true;
};

bool readAllowMultipleInstances(const IniFile& ini);

} // namespace cm
