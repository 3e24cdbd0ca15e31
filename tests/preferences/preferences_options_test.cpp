/*
 * Checks that preferences survive a write to the settings file, a round trip through its text form
 * and a read back. It also checks that missing or refused values fall back to defaults without
 * overwriting what the file holds. Further cases cover the pure helpers that map stored page
 * numbers, help topics, user dictionary names and backup extensions. Editor options for the
 * template are read with readEditorOptions and handed to readPreferences, so the two readers are
 * tested together.
 */
#include "preferences/core/preferences_options.h"
#include "platform/editor/editor_options_io.h"
#include "platform/storage/ini_file.h"

#include <gtest/gtest.h>

namespace cm {
namespace {

TEST(PreferencesOptions, RoundTripThroughTheSettingsFile) {
    PreferencesOptions o;
    // Each field is set away from its default, so the comparison below would notice any field lost
    // on the way.
    o.editor.tabWidth = 3;
    o.editor.rightEdge = 100;
    o.editor.options.setFlag(EditorOption::TabsToSpaces, false);
    o.editor.options.setFlag(EditorOption::HalfPageScroll, true);
    o.editor.gutter.showLineNumbers = true;
    o.editor.bookmarks.leftMargin = 7;
    o.editor.keystrokes.add(999, 0x4000041);
    o.createBackup = true;
    o.backupExtension = QStringLiteral("OLD");
    o.autoHighlighter = false;
    o.reOpenLast = false;
    o.allowMultipleInstances = true;
    o.rememberBookmarks = false;
    o.otherBookMarkImages = true;
    o.dictionaryFile = QStringLiteral("/d/Fr.dic");
    o.wrapLimit = 120;
    o.highlighterUseSettings = true;
    o.highlighterSettings = 2;
    o.reloadUnmodifiedWithoutAsking = true;
    o.searchWidth = 220;
    o.recentFilesLimit = 25;
    o.favoritesTabVisible = false;
    o.completion.linesInWindow = 9;
    o.completion.selectionColor = 0x123456;
    o.completion.endOfTokenChars = QStringLiteral("()");
    o.completion.shortCut = QKeyCombination(Qt::CTRL, Qt::Key_K).toCombined();
    o.completion.autoEndOfTokenChars = QStringLiteral(".;");
    o.completion.autoCaseSensitive = true;
    IniFile ini;
    writePreferences(o, ini);
    // Going through toText and fromText checks the text format, not only the sections held in
    // memory.
    const IniFile reread = IniFile::fromText(ini.toText());
    // The template is read back as the main window reads it at start.
    const EditorOptions templ = readEditorOptions(reread, "Edit_Template", "EditTemplate", EditorOptions{});
    // Whole-struct equality, so every field set above must come back unchanged.
    EXPECT_EQ(readPreferences(reread, templ), o);
    EXPECT_EQ(reread.readString("General", "BackupExtension"), "OLD");
    EXPECT_EQ(reread.readInt("Editor", "WrapLimit", 0), 120);
    // Keys other parts of the program read.
    EXPECT_TRUE(reread.readBool("Recovery", "ReloadUnmodifiedWithoutAsking", false));
    EXPECT_FALSE(reread.readBool("Edit_Template", "FavoritesSheet_TabVisible", true));
    EXPECT_TRUE(reread.readBool("Edit_Template", "ProjectSheet_TabVisible", false));
    EXPECT_EQ(reread.readInt("Edit_Template", "MRUList_MaxItems", 0), 25);
    EXPECT_EQ(reread.readInt("Settings", "SearchCombo_EditWidth", 0), 220);
}

TEST(PreferencesOptions, MissingOrBadKeysKeepDefaultsAndAreNotWrittenOver) {
    // An empty extension, a wrap limit of 70000, an MRU size of 0 and a non-numeric line count are
    // all refused on reading.
    IniFile ini = IniFile::fromText(
        "[General]\r\nBackupExtension=\r\nCodeCompletionFile=/t/Mine.txt\r\n"
        "[Editor]\r\nWrapLimit=70000\r\n"
        "[Edit_Template]\r\nMRUList_MaxItems=0\r\nSynCompletionProposal1_NbLinesInWindow=x\r\n");
    PreferencesOptions o = readPreferences(ini, EditorOptions{});
    // The empty extension is refused, so the default BAK is used; likewise 70000 gives 80, 0 gives
    // 10 and "x" gives 6.
    EXPECT_EQ(o.backupExtension, "BAK");
    EXPECT_EQ(o.wrapLimit, 80);
    EXPECT_EQ(o.codeCompletionFile, "/t/Mine.txt");
    EXPECT_EQ(o.recentFilesLimit, 10);
    EXPECT_EQ(o.completion.linesInWindow, 6);
    // Values the checks refuse leave the stored ones alone.
    o.backupExtension = QStringLiteral("../x");
    o.wrapLimit = 70000;
    o.autoCompletionFile.clear();
    writePreferences(o, ini);
    EXPECT_EQ(ini.readString("General", "BackupExtension", "none"), "");
    EXPECT_EQ(ini.readInt("Editor", "WrapLimit", 0), 70000);
    EXPECT_FALSE(ini.hasKey("General", "AutoCompletionFile"));
    EXPECT_EQ(ini.readString("General", "CodeCompletionFile"), "/t/Mine.txt");
}

TEST(PreferencesOptions, PageIndexTopicsAndNames) {
    EXPECT_EQ(preferencesPageCaptions().size(), kPreferencesPageCount);
    // 13 is the last valid page; 14 and -1 fall back to page 0.
    for (const auto& [stored, page] : {std::pair{0, 0}, {13, 13}, {14, 0}, {-1, 0}, {7, 7}})
        EXPECT_EQ(preferencesPageIndex(stored), page) << stored;
    EXPECT_EQ(preferencesHelpTopic(10), "AutoCorrect");
    EXPECT_EQ(preferencesHelpTopic(13), "FileAssociations");
    EXPECT_EQ(preferencesHelpTopic(11), "CodeCompletion");
    EXPECT_EQ(preferencesHelpTopics().size(), kPreferencesPageCount);
    EXPECT_FALSE(preferencesHelpTopics().join(QString()).contains(QLatin1Char(' ')));
    // User is added before the extension of the file name only, so a dot in a folder is ignored,
    // and a name with no extension simply gets User appended.
    for (const auto& [dict, user] : {std::pair{"/Dic/Fr.dic", "/Dic/FrUser.dic"},
                                     {"/a.dic/Fr.dic", "/a.dic/FrUser.dic"},
                                     {"/Dic/Fr", "/Dic/FrUser"}})
        EXPECT_EQ(userDictionaryName(QString::fromUtf8(dict)), QString::fromUtf8(user)) << dict;
    // A leading dot is accepted; empty, blank or path-like extensions are refused.
    for (const auto& [ext, ok] : {std::pair{"BAK", true}, {".old", true}, {"", false}, {"a/b", false}, {" ", false}})
        EXPECT_EQ(isValidBackupExtension(QString::fromUtf8(ext)), ok) << ext;
}

} // namespace
} // namespace cm
