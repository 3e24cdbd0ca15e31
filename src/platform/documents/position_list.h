#pragma once
// Cursor-position memory: for every file saved or closed, the caret,
// read-only state and bookmarks, kept as three lines per file in
// "Position.dat" (CR LF written, any line end read).
#include "platform/storage/line_file.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace cm {

struct Bookmark {
    int number = 0; // 0..9
    int line = 1;   // 1-based
    int column = 1; // 1-based, in characters
    bool operator==(const Bookmark&) const = default;
};

// What a record puts back; parts that were not restored stay empty (a
// damaged line stops the restore where it is).
struct RestoredPosition {
    std::optional<int> caretLine;
    std::optional<int> caretColumn;
    std::optional<bool> readOnly;
    QList<Bookmark> bookmarks;

    // Keeps the caret and bookmarks inside the document: lines 1..lineCount,
    // columns 1..lineLength(line)+1; bookmarks numbered outside 0..9 dropped.
    void clampTo(int lineCount, const std::function<int(int line)>& lineLength);
};

class PositionList {
public:
    // RememberCaretPosition and RememberBookmarks (both default true) govern
    // recording and restoring.
    void setRememberCaret(bool on) { m_rememberCaret = on; }
    void setRememberBookmarks(bool on) { m_rememberBookmarks = on; }

    // RecordPosition. A name holding CR or LF is not recorded (it would
    // inject lines into the file).
    void record(const QString& fileName, int caretLine, int caretColumn, bool readOnly,
                const QList<Bookmark>& bookmarks);

    // RestorePosition's reading of the record, nothing when there is none.
    std::optional<RestoredPosition> lookup(const QString& fileName) const;

    // Reads the file when it exists (a failure leaves the list empty).
    void load(const QString& path);
    // Writes every line ended by CR LF through the safe-save path.
    bool save(const QString& path, QString* error = nullptr) const;
    // ClearPositions after its question: deletes the file (when present) and
    // empties the list; on failure the list is kept (msg::clearPositionsFailed).
    bool clearFile(const QString& path);
    void clear() { m_lines.clear(); }

    bool isEmpty() const { return m_lines.isEmpty(); }
    const QStringList& lines() const { return m_lines; }

private:
    int find(const QString& fileName) const;

    QStringList m_lines;
    bool m_rememberCaret = true;
    bool m_rememberBookmarks = true;
};

} // namespace cm
