/*
 * Declares the command ids that the editing commands are registered under and that menus, toolbars
 * and key bindings refer to. Because each id is inline constexpr, every file that includes this
 * header shares one definition. The string inside an id is the name the command is known by, so
 * changing it detaches anything that names the command by the old string.
 */
#pragma once
// The ids of the editing commands, for the menus, toolbars and key bindings
// that name them.
#include "platform/shell/command_registry.h"

namespace cm {

inline constexpr CommandId kSelectLine{"SelectLine1"};
inline constexpr CommandId kSelectRange{"SelectRange1"};
inline constexpr CommandId kSelectWord{"SelectWord1"};
inline constexpr CommandId kDeleteLine{"DeleteLine1"};
inline constexpr CommandId kDeleteToEol{"DeletetoEOL1"};
inline constexpr CommandId kDeleteToBol{"DeletetoBOL1"};
inline constexpr CommandId kShowCaret{"ShowCaret1"};
inline constexpr CommandId kInsertDateTime{"InsertDateTime1"};
inline constexpr CommandId kInsertDateTimeLong{"InsertDateTimeLong1"};
inline constexpr CommandId kIndentSelection{"IndentSelection1"};
inline constexpr CommandId kUnindentSelection{"UnindentSelection1"};
inline constexpr CommandId kMatchBrace{"MatchBrace1"};
inline constexpr CommandId kMatchBraceSelect{"MatchBraceSelect1"};
inline constexpr CommandId kCommentAdd{"CommentAdd1"};
inline constexpr CommandId kCommentRemove{"CommentRemove1"};
inline constexpr CommandId kInsertColor{"InsertColor1"};
inline constexpr CommandId kWrapSelection{"WrapSelection"};
inline constexpr CommandId kToggleWordWrap{"ToggleWordWrap"};
// These three cover stepping through and clearing bookmarks. The per-slot toggle and go-to ids are
// kept local to edit_navigation.cpp.
inline constexpr CommandId kNextBookmark{"NextBookmark"};
inline constexpr CommandId kPrevBookmark{"PrevBookmark"};
inline constexpr CommandId kClearBookmark{"ClearBookmark"};
inline constexpr CommandId kGotoLine{"GotoLine1"};
inline constexpr CommandId kWordCount{"WordCount"};
// These are the two items that installSort places under File/Sort.
inline constexpr CommandId kSortCurrent{"SortUsingCurrentOptions1"};
inline constexpr CommandId kSortAdvanced{"AdvancedSortOptions1"};
inline constexpr CommandId kTranspose{"TransposeCharacters1"};
inline constexpr CommandId kDuplicateLine{"DuplicateLine1"};
inline constexpr CommandId kMoveLineUp{"MoveLineUp1"};
inline constexpr CommandId kMoveLineDown{"MoveLineDown1"};
inline constexpr CommandId kAutoClose{"AutoCloseBrackets1"};

} // namespace cm
