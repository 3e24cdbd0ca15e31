#pragma once
// The editor's gutter: a bookmark area and the line numbers. Leading zeros
// and numbering from zero need a text margin, which is filled for the
// visible lines only, so huge files cost nothing here.
#include "platform/editor/editor_options.h"

namespace cm {

class Editor;

class EditorGutter {
public:
    static constexpr int kBookmarkMargin = 0;
    static constexpr int kNumberMargin = 1;

    explicit EditorGutter(Editor& editor) : m_editor(editor) {}
    void apply(const GutterOptions& gutter, const BookmarkOptions& bookmarks);
    // Refreshes widths and the numbers of the visible lines.
    void update();
    // Text of a line number as the gutter shows it (line is 1-based).
    static QString numberText(int line, int lineCount, const GutterOptions& gutter);

private:
    bool textNumbers() const;
    Editor& m_editor;
    GutterOptions m_gutter;
    BookmarkOptions m_bookmarks;
    int m_lastDigits = -1;
    bool m_textFilled = false; // lines carry margin text
};

} // namespace cm
