#pragma once
// The editor command table. Codes are stored in macro files: never renumber.
// Commands of our own take codes 700-999.
#include <QString>
#include <QStringList>

namespace cm {

namespace ec {
enum : int {
    None = 0,
    Left = 1,
    Right = 2,
    Up = 3,
    Down = 4,
    WordLeft = 5,
    WordRight = 6,
    LineStart = 7,
    LineEnd = 8,
    PageUp = 9,
    PageDown = 10,
    PageLeft = 11,
    PageRight = 12,
    PageTop = 13,
    PageBottom = 14,
    EditorTop = 15,
    EditorBottom = 16,
    GotoXY = 17,
    Selection = 100, // added to a movement code gives its selecting version
    SelLeft = 101,
    SelRight = 102,
    SelUp = 103,
    SelDown = 104,
    SelWordLeft = 105,
    SelWordRight = 106,
    SelLineStart = 107,
    SelLineEnd = 108,
    SelPageUp = 109,
    SelPageDown = 110,
    SelPageLeft = 111,
    SelPageRight = 112,
    SelPageTop = 113,
    SelPageBottom = 114,
    SelEditorTop = 115,
    SelEditorBottom = 116,
    SelGotoXY = 117,
    SelectAll = 199,
    Copy = 201,
    ScrollUp = 211,
    ScrollDown = 212,
    ScrollLeft = 213,
    ScrollRight = 214,
    InsertMode = 221,
    OverwriteMode = 222,
    ToggleMode = 223,
    NormalSelect = 231,
    ColumnSelect = 232,
    LineSelect = 233,
    MatchBracket = 250,
    GotoMarker0 = 301,
    GotoMarker9 = 310,
    SetMarker0 = 351,
    SetMarker9 = 360,
    ContextHelp = 490,
    DeleteLastChar = 501,
    DeleteChar = 502,
    DeleteWord = 503,
    DeleteLastWord = 504,
    DeleteBOL = 505,
    DeleteEOL = 506,
    DeleteLine = 507,
    ClearAll = 508,
    LineBreak = 509,
    InsertLine = 510,
    Char = 511,
    ImeStr = 550,
    Undo = 601,
    Redo = 602,
    Cut = 603,
    Paste = 604,
    BlockIndent = 610,
    BlockUnindent = 611,
    Tab = 612,
    ShiftTab = 613,
    UpperCase = 620,
    LowerCase = 621,
    ToggleCase = 622,
    TitleCase = 623,
    String = 630,
    AutoCompletion = 650,
    // Our own commands.
    SelWord = 700,
    SelLine = 701,
    MatchBracketSelect = 702,
    NextBookmark = 703,
    PrevBookmark = 704,
    DuplicateLine = 705,
    MoveLineUp = 706,
    MoveLineDown = 707,
    UserFirst = 1001,
};
} // namespace ec

// Identifier of a command ("ecUp"); empty when the code has none.
QString editorCommandName(int command);
// Code of an identifier (exact match); -1 when unknown.
int editorCommandFromName(const QString& name);
// Every code of the table, in code order.
QList<int> editorCommandCodes();
// Commands whose playback carries a position (ecGotoXY, ecSelGotoXY, ecSetMarkerN).
bool isPositionCommand(int command);
// Plain caret movements (codes 1-17) and their selecting versions.
bool isMovementCommand(int command);

} // namespace cm
