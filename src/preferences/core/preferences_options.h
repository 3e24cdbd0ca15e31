#pragma once
// The values the "Configuration" dialog edits: the template editor's option
// set and the settings-file keys the dialog owns, read and written as one.
#include "platform/editor/editor_options.h"

#include <QKeyCombination>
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
// Every topic the dialog opens, in page order: the help pages
// share/calamint/help/<topic>.html that must exist.
QStringList preferencesHelpTopics();

// "Fr.dic" -> "FrUser.dic": the name before its extension, "User", the extension.
QString userDictionaryName(const QString& dictionary);

// The backup extension as typed ("BAK"); empty or containing "/" is refused.
bool isValidBackupExtension(const QString& text);
// The wrap limit the main window can hold.
inline constexpr int kMaxWrapLimit = 65535;

// The completion proposal (page "Templates") and the word auto-completion
// (page "Code Completion"); no other key holds them, so they live in the
// template's section.
struct CompletionOptions {
    int linesInWindow = 6;
    BgrColor selectionColor = 0xF0F0F0; // the button face
    QString endOfTokenChars = QStringLiteral("()[]{}.");
    int shortCut = QKeyCombination(Qt::CTRL, Qt::Key_Space).toCombined(); // QKeyCombination::toCombined()
    QString autoEndOfTokenChars = QStringLiteral("()[]{}.");
    bool autoCaseSensitive = false;
    bool operator==(const CompletionOptions&) const = default;
};

struct PreferencesOptions {
    EditorOptions editor; // the template's
    // [General]
    bool createBackup = false;
    QString backupExtension = QStringLiteral("BAK"); // without the dot, as shown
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
    // [Recovery]: a file changed on disk while unmodified here is read again silently.
    bool reloadUnmodifiedWithoutAsking = false;
    // [Settings]: the find box's width in pixels.
    int searchWidth = 150;
    // [Edit_Template]
    int recentFilesLimit = 10; // 1-100
    bool projectsTabVisible = true;
    bool favoritesTabVisible = true;
    bool openedFilesTabVisible = true;
    CompletionOptions completion;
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
