/*
 * Defines the editor's option bits and the plain value structs for fonts, the gutter, bookmarks
 * and the whole editor, with their defaults in member initializers. EditorOptionSet combines the
 * bits, and the functions declared here name and serialize that set. The defaulted equality
 * operators let two option blocks be compared member by member.
 */
#pragma once
// Everything the preferences set on an editor, as plain values, so the
// settings file and the template editor can copy it around.
#include <QFlags>
#include <QString>
#include <QStringList>
#include "platform/editor/editor_types.h"
#include "platform/editor/key_bindings.h"

namespace cm {

// Each enumerator is a distinct bit, so any mix of options fits in one quint32 flag set.
enum class EditorOption : quint32 {
    AltSetsColumnMode = 1u << 0,
    AutoIndent = 1u << 1,
    DragDropEditing = 1u << 2,
    DropFiles = 1u << 3,
    EnhanceHomeKey = 1u << 4,
    GroupUndo = 1u << 5,
    HalfPageScroll = 1u << 6,
    KeepCaretX = 1u << 7,
    NoCaret = 1u << 8,
    NoSelection = 1u << 9,
    RightMouseMovesCursor = 1u << 10,
    ScrollByOneLess = 1u << 11,
    ScrollPastEof = 1u << 12,
    ScrollPastEol = 1u << 13,
    ShowScrollHint = 1u << 14,
    ShowSpecialChars = 1u << 15,
    SmartTabs = 1u << 16,
    TabsToSpaces = 1u << 17,
    TrimTrailingSpaces = 1u << 18,
    TabIndent = 1u << 19,
};
// Declares EditorOptionSet as a QFlags set over EditorOption, which is the type the stored-form
// functions take and return.
Q_DECLARE_FLAGS(EditorOptionSet, EditorOption)

// Identifier of each option in the stored form ("eoAutoIndent").
QString editorOptionName(EditorOption option);
// Gives every option in table order, for pages that list them all.
QList<EditorOption> allEditorOptions();
QString editorOptionsToStored(EditorOptionSet set);
// When ok is given, it is set false if the text held any unknown name. The known names are still
// applied.
EditorOptionSet editorOptionsFromStored(const QString& text, bool* ok = nullptr);

struct FontSpec {
    QString name = QStringLiteral("Courier New");
    int pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    // Colours are BgrColor values, and 0x000000 is black in any byte order.
    BgrColor color = 0x000000;
    bool operator==(const FontSpec&) const = default;
};

struct GutterOptions {
    bool visible = true;
    bool autoSize = true;
    bool showLineNumbers = false;
    bool leadingZeros = false;
    bool zeroStart = false;
    bool useFontStyle = true;
    int width = 30;      // pixels, when not auto-sized
    int digitCount = 4;  // minimum digits of a line number
    int leftOffset = 16; // pixels before the numbers (the bookmark area)
    int rightOffset = 2; // pixels after the numbers
    BgrColor color = 0xF0F0F0;
    // The gutter font starts as Terminal at 8 points. Its other fields keep FontSpec's defaults,
    // so it is plain and black.
    FontSpec font{QStringLiteral("Terminal"), 8};
    bool operator==(const GutterOptions&) const = default;
};

struct BookmarkOptions {
    int leftMargin = 2;
    bool enableKeys = true;
    bool glyphsVisible = true;
    bool operator==(const BookmarkOptions&) const = default;
};

struct EditorOptions {
    FontSpec font;
    BgrColor color = 0xFFFFFF; // background of the text
    int extraLineSpacing = 0;
    GutterOptions gutter;
    bool hideSelection = false;
    CaretShape insertCaret = CaretShape::VerticalLine;
    CaretShape overwriteCaret = CaretShape::Block;
    bool insertMode = true;
    KeyBindings keystrokes = KeyBindings::defaults();
    int maxLeftChar = 1024;
    int maxUndo = 1024;
    // Nine options are on by default. Stored, this set reads
    // "[eoAutoIndent,eoDragDropEditing,eoDropFiles,eoGroupUndo,eoScrollPastEol,eoShowScrollHint,eoSmartTabs,eoTabsToSpaces,eoTrimTrailingSpaces]".
    EditorOptionSet options = EditorOptionSet(EditorOption::AutoIndent) | EditorOption::DragDropEditing |
                              EditorOption::DropFiles | EditorOption::ScrollPastEol | EditorOption::ShowScrollHint |
                              EditorOption::SmartTabs | EditorOption::TabsToSpaces | EditorOption::TrimTrailingSpaces |
                              EditorOption::GroupUndo;
    bool readOnly = false;
    int rightEdge = 80;
    BgrColor rightEdgeColor = 0xC0C0C0;
    ScrollBars scrollBars = ScrollBars::Both;
    BgrColor scrollHintColor = 0xE1FFFF; // the tooltip background
    BgrColor selectedForeground = 0xFFFFFF;
    BgrColor selectedBackground = 0x6A240A; // a dark blue
    SelectionMode selectionMode = SelectionMode::Normal;
    int tabWidth = 8;
    bool wantTabs = true;
    BookmarkOptions bookmarks;
    // Compares every member, keystrokes and nested structs included, so any changed setting makes
    // two blocks unequal.
    bool operator==(const EditorOptions&) const = default;
};

} // namespace cm

// Declares the global | operators for EditorOption, so two option values combine directly into an
// EditorOptionSet.
Q_DECLARE_OPERATORS_FOR_FLAGS(cm::EditorOptionSet)
