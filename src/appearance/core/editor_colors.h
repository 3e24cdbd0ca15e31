#pragma once
// The eight colours of the Editor Colors dialog, how they sit in the
// editor options and the main window, and their defaults.
#include "platform/editor/editor_options.h"

namespace cm {

struct EditorColors {
    BgrColor color = 0xFFFFFF;               // C: the text background
    BgrColor selectionForeground = 0xFFFFFF; // SF
    BgrColor selectionBackground = 0x6A240A; // SB
    BgrColor rightEdge = 0xC0C0C0;           // RE
    BgrColor scrollHint = 0xE1FFFF;          // SH
    BgrColor gutter = 0xF0F0F0;              // G
    BgrColor currentLineForeground = 0;      // CFG, the main window's SpecialColorFG
    BgrColor currentLineBackground = 0xFFFF; // CBG, SpecialColorBG (yellow)
    bool operator==(const EditorColors&) const = default;
};

// The desktop's colours that the defaults name symbolically.
struct SystemColors {
    BgrColor window = 0xFFFFFF;
    BgrColor windowText = 0;
    BgrColor highlight = 0x6A240A;
    BgrColor highlightedText = 0xFFFFFF;
    BgrColor tooltipBackground = 0xE1FFFF;
    BgrColor buttonFace = 0xF0F0F0;
};

EditorColors editorColorsOf(const EditorOptions& options, BgrColor specialFG, BgrColor specialBG);
// The first six colours, the ones every editor carries.
void applyEditorColors(const EditorColors& colors, EditorOptions& options);
// What "&Restore Default Colors" gives the template and the main window.
EditorColors defaultEditorColors(const SystemColors& system);

} // namespace cm
