#pragma once
// The application shell's keys in Calamint.ini, with their defaults.
#include "platform/storage/ini_file.h"

#include <QString>

namespace cm {

struct ShellSettings {
    // [General]
    bool allowMultipleInstances = false;
    bool reOpenLast = true;
    bool lastFileWasMaximized = false;
    int lastPreferencesTab = 0;
    bool autoHighlighter = true;
    bool rememberHighlighter = true;
    bool autoLoadHighlighterSettings = true;
    bool rememberCaretPosition = true;
    bool rememberBookmarks = true;
    bool otherBookMarkImages = false;
    bool createBackup = false;
    QString backupExtension = QStringLiteral(".BAK"); // stored form with the dot
    QString codeCompletionFile;
    QString autoCompletionFile;
    QString dictionaryFile;
    // [Editor]
    int wrapLimit = 80;
    // [Edit_Template]: the recent files list's maximum.
    int recentFilesLimit = 10;
    int specialColorFG = 0;     // 0x00BBGGRR, black
    int specialColorBG = 65535; // yellow
    // [Settings]
    QString editWindowHighlighter;
    bool editWindowHighlighterUseSettings = false;
    int editWindowHighlighterSettings = 0;
    // [Macros]
    QString macroLoadFile;
    QString macroSaveFile;
    int macroLoadFileRun = 1;
    int macroSaveFileRun = 1;

    // resources: the folder of shipped files the default paths point into.
    void load(const IniFile& ini, const QString& resources);
    // The keys the main window writes at exit when settings are saved on exit.
    void saveExitKeys(IniFile& ini) const;
    // Reads again the keys the preferences dialog writes; those kept in
    // memory until exit (the exit keys, the window state) stay as they are.
    void reloadPreferenceKeys(const IniFile& ini, const QString& resources);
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
