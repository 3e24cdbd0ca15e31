#pragma once
// Bookmarks 0-9 of one editor: a Scintilla marker per bookmark (so the line
// follows edits) plus the remembered column.
#include <QList>
#include <QPixmap>
#include <array>

namespace cm {

class Editor;

class EditorBookmarks {
public:
    static constexpr int kCount = 10;
    // Markers 0-9 carry the bookmarks; the margin shows only these.
    static constexpr int kMarginMask = (1 << kCount) - 1;

    struct Saved {
        bool set = false;
        int line = 0;
        int column = 0;
    };
    using Snapshot = std::array<Saved, kCount>;

    explicit EditorBookmarks(Editor& editor);

    bool get(int index, int* line, int* column) const;
    void set(int index, int line, int column);
    void clear(int index);
    void clearAll();
    QList<int> lines() const;
    Snapshot snapshot() const;
    void restore(const Snapshot& saved);
    // Empty list: the built-in digit images.
    void setImages(const QList<QPixmap>& images);

private:
    void defineBuiltIn(int index);
    Editor& m_editor;
    std::array<int, kCount> m_handles;
    std::array<int, kCount> m_columns{};
};

} // namespace cm
