/*
 * Writes a full set of editor options into an ini document under a section and a key prefix, then
 * reads them back from the serialized text. Values that are missing or cannot be parsed fall back
 * field by field to the defaults passed in, while valid values in the same section are still
 * taken. Each key is named with the prefix, an underscore and the setting's name.
 */
#include "platform/editor/editor_options_io.h"
#include "platform/storage/ini_file.h"

#include <gtest/gtest.h>

namespace cm {

TEST(EditorOptionsIo, RoundTripThroughTheSettingsText) {
    EditorOptions o;
    o.font = {QStringLiteral("DejaVu Sans Mono, Book"), 12, true, false, true, false, 0x112233};
    o.color = 0xEEEEEE;
    o.extraLineSpacing = -2;
    o.gutter.showLineNumbers = true;
    o.gutter.leadingZeros = true;
    o.gutter.zeroStart = true;
    o.gutter.digitCount = 6;
    o.gutter.font.name = QStringLiteral("Terminal");
    o.hideSelection = true;
    o.insertCaret = CaretShape::HorizontalLine;
    o.overwriteCaret = CaretShape::HalfBlock;
    o.insertMode = false;
    o.keystrokes.add(612, int(Qt::ControlModifier) | Qt::Key_Semicolon);
    // The largest int value checks that the number survives the text round trip without being
    // truncated.
    o.maxLeftChar = 2147483647;
    o.maxUndo = 77;
    o.options = EditorOptionSet(EditorOption::HalfPageScroll) | EditorOption::KeepCaretX;
    o.readOnly = true;
    o.rightEdge = 100;
    o.rightEdgeColor = 0x0000FF;
    o.scrollBars = ScrollBars::Vertical;
    o.selectedForeground = 1;
    o.selectedBackground = 2;
    o.selectionMode = SelectionMode::Column;
    o.tabWidth = 3;
    o.wantTabs = false;
    o.bookmarks = {7, false, false};

    IniFile ini = IniFile::fromText(QByteArray()); // a default-constructed IniFile cannot be written yet
    // The last argument is the key prefix, so keys come out as "EditTemplate_Keystrokes" and
    // similar names.
    writeEditorOptions(o, ini, QStringLiteral("Edit_Template"), QStringLiteral("EditTemplate"));
    EXPECT_TRUE(ini.hasKey(QStringLiteral("Edit_Template"), QStringLiteral("EditTemplate_Keystrokes")));
    EXPECT_TRUE(ini.hasKey(QStringLiteral("Edit_Template"), QStringLiteral("EditTemplate_SelectedColor")));
    // Parsing fresh text makes the comparison cover what was serialized, not the in-memory state
    // of ini.
    const IniFile reread = IniFile::fromText(ini.toText());
    const EditorOptions back =
        readEditorOptions(reread, QStringLiteral("Edit_Template"), QStringLiteral("EditTemplate"), {});
    // EditorOptions compares field by field, so a single setting that is lost or misread fails
    // this check.
    EXPECT_EQ(back, o);
}

TEST(EditorOptionsIo, MissingOrBrokenKeysKeepTheDefaults) {
    // Three values here are broken (a font that cannot be parsed, a keystroke "1:zz" and an
    // unknown caret name), while TabWidth and the option list are valid.
    const IniFile ini = IniFile::fromText(
        "[S]\r\nE_Font=garbage\r\nE_TabWidth=5\r\nE_Keystrokes=1:zz\r\n"
        "E_InsertCaret=ctNothing\r\nE_Options=[eoSmartTabs,eoUnknownThing]\r\n");
    EditorOptions defaults;
    defaults.tabWidth = 2;
    const EditorOptions o = readEditorOptions(ini, QStringLiteral("S"), QStringLiteral("E"), defaults);
    EXPECT_EQ(o.font, defaults.font);
    // A valid value in the file wins over the default: 5 replaces 2.
    EXPECT_EQ(o.tabWidth, 5);
    EXPECT_EQ(o.keystrokes, defaults.keystrokes);
    EXPECT_EQ(o.insertCaret, defaults.insertCaret);
    // Unknown names in the option set are dropped and the known ones kept, rather than the whole
    // set being rejected.
    EXPECT_EQ(o.options, EditorOptionSet(EditorOption::SmartTabs));
    // No gutter keys appear in the file, so the gutter keeps its defaults.
    EXPECT_EQ(o.gutter, defaults.gutter);
}

} // namespace cm
