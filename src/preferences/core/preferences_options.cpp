/*
 * Maps the preferences to and from an INI file. readPreferences starts from defaults plus the
 * given template editor options and overlays each stored key, keeping the default when a number is
 * out of range or the backup extension is unusable. writePreferences writes back, skipping empty
 * file names and out-of-range numbers so the stored values stay. It also derives each page's help
 * topic from its caption, clamps stored page indices and builds user dictionary names.
 */
#include "preferences/core/preferences_options.h"

#include "platform/editor/editor_options_io.h"
#include "platform/storage/ini_file.h"

#include <QFileInfo>

namespace cm {

namespace {
// Section names and key prefixes shared by reading and writing; changing one renames keys in files
// that already exist.
const QString General = QStringLiteral("General");
const QString Editor = QStringLiteral("Editor");
const QString Settings = QStringLiteral("Settings");
const QString TemplateSection = QStringLiteral("Edit_Template");
const QString TemplateComponent = QStringLiteral("EditTemplate");
const QString Recovery = QStringLiteral("Recovery");
const QString Proposal = QStringLiteral("SynCompletionProposal1_");
const QString AutoCompletion = QStringLiteral("AutoCompletion_");

void readCompletion(const IniFile& ini, CompletionOptions& c) {
    const int lines = ini.readInt(TemplateSection, Proposal + "NbLinesInWindow", c.linesInWindow);
    // Only 1 to 999 lines are taken; anything else keeps the current value.
    if (lines >= 1 && lines <= 999)
        c.linesInWindow = lines;
    const int color = ini.readInt(TemplateSection, Proposal + "ClSelect", int(c.selectionColor));
    // Only values that fit 0x00BBGGRR are taken; negatives or a set high byte keep the current
    // colour.
    if (color >= 0 && color <= 0xFFFFFF)
        c.selectionColor = BgrColor(color);
    c.endOfTokenChars = ini.readString(TemplateSection, Proposal + "EndOfTokenChr", c.endOfTokenChars);
    // The shortcut value is taken as stored, without a range check.
    c.shortCut = ini.readInt(TemplateSection, Proposal + "ShortCut", c.shortCut);
    c.autoEndOfTokenChars = ini.readString(TemplateSection, AutoCompletion + "EndOfTokenChr", c.autoEndOfTokenChars);
    c.autoCaseSensitive = ini.readBool(TemplateSection, AutoCompletion + "CaseSensitive", c.autoCaseSensitive);
}

void writeCompletion(const CompletionOptions& c, IniFile& ini) {
    ini.writeInt(TemplateSection, Proposal + "NbLinesInWindow", c.linesInWindow);
    ini.writeInt(TemplateSection, Proposal + "ClSelect", int(c.selectionColor));
    ini.writeString(TemplateSection, Proposal + "EndOfTokenChr", c.endOfTokenChars);
    ini.writeInt(TemplateSection, Proposal + "ShortCut", c.shortCut);
    ini.writeString(TemplateSection, AutoCompletion + "EndOfTokenChr", c.autoEndOfTokenChars);
    ini.writeBool(TemplateSection, AutoCompletion + "CaseSensitive", c.autoCaseSensitive);
}
} // namespace

// The list order is the page order: page i's help topic comes from caption i.
QStringList preferencesPageCaptions() {
    return {QStringLiteral("General"),      QStringLiteral("Display"),
            QStringLiteral("Editor"),       QStringLiteral("Hex"),
            QStringLiteral("Caret"),        QStringLiteral("Gutter"),
            QStringLiteral("Bookmarks"),    QStringLiteral("Highlighters"),
            QStringLiteral("Keyboard"),     QStringLiteral("Templates"),
            QStringLiteral("Auto Correct"), QStringLiteral("Code Completion"),
            QStringLiteral("Spelling"),     QStringLiteral("File Associations")};
}

// One topic per page, from 0 up to kPreferencesPageCount.
QStringList preferencesHelpTopics() {
    QStringList topics;
    for (int page = 0; page < kPreferencesPageCount; ++page)
        topics << preferencesHelpTopic(page);
    return topics;
}

// Any index outside the page range falls back to 0, the first page.
int preferencesPageIndex(int stored) {
    return stored >= 0 && stored < kPreferencesPageCount ? stored : 0;
}

// Spaces are dropped from the caption, so "Code Completion" becomes "CodeCompletion"; page -1 maps
// to page 0, "General". An index past the captions gives an empty topic.
QString preferencesHelpTopic(int page) {
    QString caption = preferencesPageCaptions().value(preferencesPageIndex(page));
    caption.remove(QLatin1Char(' '));
    return caption;
}

// Example: "dicts/en.dic" gives "dicts/enUser.dic". "my.dicts/en" has its only dot before the last
// slash, so it gives "my.dicts/enUser". "en" gives "enUser".
QString userDictionaryName(const QString& dictionary) {
    // The extension of the file name itself: a dot in a folder name is no extension.
    const int slash =
        int(std::max(dictionary.lastIndexOf(QLatin1Char('/')), dictionary.lastIndexOf(QLatin1Char('\\'))));
    const int dot = int(dictionary.lastIndexOf(QLatin1Char('.')));
    if (dot <= slash)
        return dictionary + QStringLiteral("User");
    return dictionary.left(dot) + QStringLiteral("User") + dictionary.mid(dot);
}

// Surrounding spaces and one leading dot are dropped before the check. Example: " .bak " passes as
// "bak", while "." leaves nothing and "a/b" holds a slash, so both fail.
bool isValidBackupExtension(const QString& text) {
    QString ext = text.trimmed();
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    return !ext.isEmpty() && !ext.contains(QLatin1Char('/')) && !ext.contains(QLatin1Char('\\'));
}

// Each key falls back to the value already in o, so missing keys keep the defaults.
PreferencesOptions readPreferences(const IniFile& ini, const EditorOptions& templateOptions) {
    PreferencesOptions o;
    o.editor = templateOptions;
    o.createBackup = ini.readBool(General, "CreateBackup", o.createBackup);
    // The leading dot is dropped from the stored value too. Surrounding spaces stay here and are
    // trimmed when writePreferences stores the value.
    QString ext = ini.readString(General, "BackupExtension", o.backupExtension);
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    if (isValidBackupExtension(ext))
        o.backupExtension = ext;
    o.autoHighlighter = ini.readBool(General, "AutoHighlighter", o.autoHighlighter);
    o.autoLoadHighlighterSettings = ini.readBool(General, "AutoLoadHighlighterSettings", o.autoLoadHighlighterSettings);
    o.rememberHighlighter = ini.readBool(General, "RememberHighlighter", o.rememberHighlighter);
    o.reOpenLast = ini.readBool(General, "ReOpenLast", o.reOpenLast);
    o.allowMultipleInstances = ini.readBool(General, "AllowMultipleInstances", o.allowMultipleInstances);
    o.rememberCaretPosition = ini.readBool(General, "RememberCaretPosition", o.rememberCaretPosition);
    o.otherBookMarkImages = ini.readBool(General, "OtherBookMarkImages", o.otherBookMarkImages);
    o.rememberBookmarks = ini.readBool(General, "RememberBookmarks", o.rememberBookmarks);
    o.codeCompletionFile = ini.readString(General, "CodeCompletionFile");
    o.autoCompletionFile = ini.readString(General, "AutoCompletionFile");
    o.dictionaryFile = ini.readString(General, "DictionaryFile");
    // The wrap limit must lie between 1 and kMaxWrapLimit, the same range writePreferences checks.
    const int wrap = ini.readInt(Editor, "WrapLimit", o.wrapLimit);
    if (wrap >= 1 && wrap <= kMaxWrapLimit)
        o.wrapLimit = wrap;
    o.reloadUnmodifiedWithoutAsking =
        ini.readBool(Recovery, "ReloadUnmodifiedWithoutAsking", o.reloadUnmodifiedWithoutAsking);
    const int width = ini.readInt(Settings, "SearchCombo_EditWidth", o.searchWidth);
    if (width >= 1)
        o.searchWidth = width;
    // 1 to 100 recent files, the same range writePreferences checks.
    const int mru = ini.readInt(TemplateSection, "MRUList_MaxItems", o.recentFilesLimit);
    if (mru >= 1 && mru <= 100)
        o.recentFilesLimit = mru;
    o.projectsTabVisible = ini.readBool(TemplateSection, "ProjectSheet_TabVisible", o.projectsTabVisible);
    o.favoritesTabVisible = ini.readBool(TemplateSection, "FavoritesSheet_TabVisible", o.favoritesTabVisible);
    o.openedFilesTabVisible = ini.readBool(TemplateSection, "OpenedFilesSheet_TabVisible", o.openedFilesTabVisible);
    readCompletion(ini, o.completion);
    o.highlighterUseSettings = ini.readBool(Settings, "EditWindow_Highlighter_UseSettings", o.highlighterUseSettings);
    // The number is read without a range check.
    o.highlighterSettings = ini.readInt(Settings, "EditWindow_Highlighter_Settings", o.highlighterSettings);
    return o;
}

// Writes keys in its own order. The editor options are written last under the template section,
// though readPreferences takes them from its caller instead of reading them here.
void writePreferences(const PreferencesOptions& o, IniFile& ini) {
    ini.writeBool(General, "AutoHighlighter", o.autoHighlighter);
    ini.writeBool(General, "AllowMultipleInstances", o.allowMultipleInstances);
    ini.writeBool(General, "RememberHighlighter", o.rememberHighlighter);
    ini.writeBool(General, "AutoLoadHighlighterSettings", o.autoLoadHighlighterSettings);
    // Empty: the dialog never learnt a file, so the stored default stays.
    if (!o.codeCompletionFile.isEmpty())
        ini.writeString(General, "CodeCompletionFile", o.codeCompletionFile);
    if (!o.autoCompletionFile.isEmpty())
        ini.writeString(General, "AutoCompletionFile", o.autoCompletionFile);
    ini.writeBool(General, "OtherBookMarkImages", o.otherBookMarkImages);
    ini.writeBool(General, "ReOpenLast", o.reOpenLast);
    if (!o.dictionaryFile.isEmpty())
        ini.writeString(General, "DictionaryFile", o.dictionaryFile);
    // Out-of-range values are skipped so the stored value stays, matching the ranges
    // readPreferences accepts.
    if (o.wrapLimit >= 1 && o.wrapLimit <= kMaxWrapLimit)
        ini.writeInt(Editor, "WrapLimit", o.wrapLimit);
    ini.writeBool(General, "CreateBackup", o.createBackup);
    if (isValidBackupExtension(o.backupExtension))
        ini.writeString(General, "BackupExtension", o.backupExtension.trimmed());
    ini.writeBool(Settings, "EditWindow_Highlighter_UseSettings", o.highlighterUseSettings);
    // The settings number is written only while in use, so an unused one keeps its stored value.
    if (o.highlighterUseSettings)
        ini.writeInt(Settings, "EditWindow_Highlighter_Settings", o.highlighterSettings);
    ini.writeBool(General, "RememberCaretPosition", o.rememberCaretPosition);
    ini.writeBool(General, "RememberBookmarks", o.rememberBookmarks);
    ini.writeBool(Recovery, "ReloadUnmodifiedWithoutAsking", o.reloadUnmodifiedWithoutAsking);
    if (o.searchWidth >= 1)
        ini.writeInt(Settings, "SearchCombo_EditWidth", o.searchWidth);
    if (o.recentFilesLimit >= 1 && o.recentFilesLimit <= 100)
        ini.writeInt(TemplateSection, "MRUList_MaxItems", o.recentFilesLimit);
    ini.writeBool(TemplateSection, "ProjectSheet_TabVisible", o.projectsTabVisible);
    ini.writeBool(TemplateSection, "FavoritesSheet_TabVisible", o.favoritesTabVisible);
    ini.writeBool(TemplateSection, "OpenedFilesSheet_TabVisible", o.openedFilesTabVisible);
    writeCompletion(o.completion, ini);
    // The editor options go to the Edit_Template section under the EditTemplate component name.
    writeEditorOptions(o.editor, ini, TemplateSection, TemplateComponent);
}

} // namespace cm
