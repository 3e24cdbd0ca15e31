#pragma once
// The values the "Configuration" dialog edits: the template editor's option
// set and the settings-file keys the dialog owns, read and written as one.
#include "platform/editor/editor_options.h"

#include <QString>
#include <QStringList>

namespace cm {

class IniFile;

inline constexpr int kPreferencesPageCount = 14;

// Page captions in page order.
QStringList preferencesPageCaptions();
// The stored page index, or 0 when it names no page.
int preferencesPageIndex(int stored);
// A page's help topic: its caption without blanks ("AutoCorrect").
QString preferencesHelpTopic(int page);

// "Fr.dic" -> "FrUser.dic": the name before its extension, "User", the extension.
QString userDictionaryName(const QString& dictionary);

// The backup extension as typed ("BAK"); empty or containing "/" is refused.
bool isValidBackupExtension(const QString& text);
// The wrap limit the main window can hold.
inline constexpr int kMaxWrapLimit = 65535;

struct PreferencesOptions {
    EditorOptions editor;  // the template's
    // [General]
    bool createBackup = false;
    QString backupExtension = QStringLiteral("BAK");  // without the dot, as shown
    bool autoHighlighter = true;
    bool autoLoadHighlighterSettings = true;
    bool rememberHighlighter = true;
    bool reOpenLast = true;
    bool allowMultipleInstances = false;
    bool rememberCaretPosition = true;
    bool otherBookMarkImages = false;
    bool rememberBookmarks = true;
    QString codeCompletionFile;
    QString autoCompletionFile;
    QString dictionaryFile;
    // [Editor]
    int wrapLimit = 80;
    // [Settings]
    bool highlighterUseSettings = false;
    int highlighterSettings = 0;
    bool operator==(const PreferencesOptions&) const = default;
};

// Each key is read on its own: a missing or unreadable key keeps its
// default, so writing back never replaces a real setting with a default.
PreferencesOptions readPreferences(const IniFile& ini, const EditorOptions& templateOptions);
// Writes the dialog's keys and the template (section Edit_Template).
// Values the checks refuse are left as stored.
void writePreferences(const PreferencesOptions& options, IniFile& ini);

} // namespace cm
