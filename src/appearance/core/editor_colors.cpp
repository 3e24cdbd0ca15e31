/*
 * Moves the eight Editor Colors values between one EditorColors and the editor options, and builds
 * their defaults from the desktop's colours. Six colours live in EditorOptions; the current-line
 * pair is passed into editorColorsOf, and applyEditorColors never writes it, so the caller keeps
 * that pair elsewhere.
 */
#include "appearance/core/editor_colors.h"

namespace cm {

EditorColors editorColorsOf(const EditorOptions& options, BgrColor specialFG, BgrColor specialBG) {
    EditorColors c;
    c.color = options.color;
    c.selectionForeground = options.selectedForeground;
    c.selectionBackground = options.selectedBackground;
    c.rightEdge = options.rightEdgeColor;
    c.scrollHint = options.scrollHintColor;
    c.gutter = options.gutter.color;
    c.currentLineForeground = specialFG;
    c.currentLineBackground = specialBG;
    return c;
}

// Leaves currentLineForeground and currentLineBackground unused; only the six option colours
// change.
void applyEditorColors(const EditorColors& colors, EditorOptions& options) {
    options.color = colors.color;
    options.selectedForeground = colors.selectionForeground;
    options.selectedBackground = colors.selectionBackground;
    options.rightEdgeColor = colors.rightEdge;
    options.scrollHintColor = colors.scrollHint;
    options.gutter.color = colors.gutter;
}

EditorColors defaultEditorColors(const SystemColors& system) {
    EditorColors c;
    c.color = system.window;
    c.selectionForeground = system.highlightedText;
    c.selectionBackground = system.highlight;
    // In 0x00BBGGRR, 0xC0C0C0 reads the same in either byte order.
    c.rightEdge = 0xC0C0C0; // silver
    c.scrollHint = system.tooltipBackground;
    c.gutter = system.buttonFace;
    c.currentLineForeground = 0;     // black
    // 65535 is 0x00FFFF: red and green full, blue zero.
    c.currentLineBackground = 65535; // yellow
    return c;
}

} // namespace cm
