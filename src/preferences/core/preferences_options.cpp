#include "preferences/core/preferences_options.h"

#include "platform/editor/editor_options_io.h"
#include "platform/storage/ini_file.h"

#include <QFileInfo>

namespace cm {

namespace {
const QString General = QStringLiteral("General");
const QString Editor = QStringLiteral("Editor");
const QString Settings = QStringLiteral("Settings");
const QString TemplateSection = QStringLiteral("Edit_Template");
const QString TemplateComponent = QStringLiteral("EditTemplate");
} // namespace

QStringList preferencesPageCaptions() {
    return {QStringLiteral("General"),      QStringLiteral("Display"),         QStringLiteral("Editor"),
            QStringLiteral("Hex"),          QStringLiteral("Caret"),           QStringLiteral("Gutter"),
            QStringLiteral("Bookmarks"),    QStringLiteral("Highlighters"),    QStringLiteral("Keyboard"),
            QStringLiteral("Templates"),    QStringLiteral("Auto Correct"),    QStringLiteral("Code Completion"),
            QStringLiteral("Spelling"),     QStringLiteral("File Associations")};
}

int preferencesPageIndex(int stored) {
    return stored >= 0 && stored < kPreferencesPageCount ? stored : 0;
}

QString preferencesHelpTopic(int page) {
    QString caption = preferencesPageCaptions().value(preferencesPageIndex(page));
    caption.remove(QLatin1Char(' '));
    return caption;
}

QString userDictionaryName(const QString& dictionary) {
    // The extension of the file name itself: a dot in a folder name is no extension.
    const int slash = int(std::max(dictionary.lastIndexOf(QLatin1Char('/')), dictionary.lastIndexOf(QLatin1Char('\\'))));
    const int dot = int(dictionary.lastIndexOf(QLatin1Char('.')));
    if (dot <= slash)
        return dictionary + QStringLiteral("User");
    return dictionary.left(dot) + QStringLiteral("User") + dictionary.mid(dot);
}

bool isValidBackupExtension(const QString& text) {
    QString ext = text.trimmed();
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    return !ext.isEmpty() && !ext.contains(QLatin1Char('/')) && !ext.contains(QLatin1Char('\\'));
}

PreferencesOptions readPreferences(const IniFile& ini, const EditorOptions& templateOptions) {
    PreferencesOptions o;
    o.editor = templateOptions;
    o.createBackup = ini.readBool(General, "CreateBackup", o.createBackup);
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
    const int wrap = ini.readInt(Editor, "WrapLimit", o.wrapLimit);
    if (wrap >= 1 && wrap <= kMaxWrapLimit)
        o.wrapLimit = wrap;
    o.highlighterUseSettings = ini.readBool(Settings, "EditWindow_Highlighter_UseSettings", o.highlighterUseSettings);
    o.highlighterSettings = ini.readInt(Settings, "EditWindow_Highlighter_Settings", o.highlighterSettings);
    return o;
}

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
    if (o.wrapLimit >= 1 && o.wrapLimit <= kMaxWrapLimit)
        ini.writeInt(Editor, "WrapLimit", o.wrapLimit);
    ini.writeBool(General, "CreateBackup", o.createBackup);
    if (isValidBackupExtension(o.backupExtension))
        ini.writeString(General, "BackupExtension", o.backupExtension.trimmed());
    ini.writeBool(Settings, "EditWindow_Highlighter_UseSettings", o.highlighterUseSettings);
    if (o.highlighterUseSettings)
        ini.writeInt(Settings, "EditWindow_Highlighter_Settings", o.highlighterSettings);
    ini.writeBool(General, "RememberCaretPosition", o.rememberCaretPosition);
    ini.writeBool(General, "RememberBookmarks", o.rememberBookmarks);
    writeEditorOptions(o.editor, ini, TemplateSection, TemplateComponent);
}

} // namespace cm
