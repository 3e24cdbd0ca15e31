#pragma once
// The editor's search and replace: plain text, line by line (a match never
// spans a line break), over UTF-8 text reached through SearchDocument, so the
// engine runs without a widget. One pass, no rescans: linear in the text.
#include <QByteArray>
#include <QFlags>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace cm {

// Bit order as the program stores it: MatchCase is bit 0, Prompt bit 7.
enum class SearchOption : unsigned {
    MatchCase = 0x01,
    WholeWord = 0x02,
    Backwards = 0x04,
    EntireScope = 0x08,
    SelectedOnly = 0x10,
    Replace = 0x20,
    ReplaceAll = 0x40,
    Prompt = 0x80,
    RegularExpression = 0x100, // the search text is a pattern (regex_search.h)
};
Q_DECLARE_FLAGS(SearchOptions, SearchOption)

enum class ReplaceAction { Cancel = 0, Skip = 1, Replace = 2, ReplaceAll = 3 };

// Asked once per occurrence when replacing with Prompt: the search text, the
// replacement, and the occurrence's line and column (1-based).
using ReplacePrompt = std::function<ReplaceAction(const QString& search, const QString& replace, int line, int column)>;

// Letters, digits and '_': the one word-character rule of searching.
bool isSearchWordChar(char32_t ch);

// The matches of a replace-all, ascending: their positions, and their
// lengths once these differ (a plain search's are all alike).
class HitList {
public:
    void add(qint64 pos, qint64 len);
    size_t size() const { return m_starts.size(); }
    bool empty() const { return m_starts.empty(); }
    qint64 start(size_t i) const { return m_starts[i]; }
    qint64 length(size_t i) const { return m_lengths.empty() ? m_length : m_lengths[i]; }
    // Every match has the length of the first.
    bool sameLength() const { return m_lengths.empty(); }
    void reverse();

private:
    std::vector<qint64> m_starts, m_lengths;
    qint64 m_length = 0;
};

// What the engine needs of a document. Positions are byte offsets.
class SearchDocument {
public:
    virtual ~SearchDocument() = default;
    virtual qint64 length() const = 0;
    // Pointer to len bytes from pos, valid until the next change.
    virtual const char* rangePointer(qint64 pos, qint64 len) = 0;
    virtual char byteAt(qint64 pos) const = 0;
    virtual qint64 selectionStart() const = 0;
    virtual qint64 selectionEnd() const = 0;
    virtual qint64 caret() const = 0;
    // Selects [anchor, caret) in either order and scrolls it into view.
    virtual void setSelection(qint64 anchor, qint64 caret) = 0;
    virtual void replaceRange(qint64 pos, qint64 len, const QByteArray& with) = 0;
    // Replaces every match of hits, in ascending order, with the
    // same text. By default one rewrite per span of about a megabyte. The
    // list is handed over (a document may keep it for its undo).
    virtual void replaceEach(HitList hits, const QByteArray& with);
    virtual void lineColumn(qint64 pos, int* line, int* column) const = 0;
};

// One replacement of a rewrite: [pos, pos + len) of the text becomes
// textLength bytes from text.
struct RewritePiece {
    qint64 pos = 0, len = 0;
    const char* text = nullptr;
    qint64 textLength = 0;
};

// Rewrites count pieces (ascending, not overlapping; pieceAt(i) gives
// piece i in the text as it is before the rewrite) a span of about a
// megabyte at a time, last span first: the replacement text stays small,
// no position needs adjusting, and the text moves once in total.
void rewritePieces(SearchDocument& doc, size_t count, const std::function<RewritePiece(size_t)>& pieceAt);

// Finds (and replaces) as the options say; returns the number of
// occurrences found, 0 for an empty search text.
int searchReplace(SearchDocument& doc, const QString& search, const QString& replace, SearchOptions options,
                  const ReplacePrompt& prompt = {});

} // namespace cm

Q_DECLARE_OPERATORS_FOR_FLAGS(cm::SearchOptions)
