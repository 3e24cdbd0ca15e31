/*
 * Runs plain-text search and replace, and provides helpers shared with the regex engine: the
 * word-character test, batched rewriting of many pieces, and the compact hit list. searchReplace
 * hands regex searches to regexSearchReplace; otherwise Run matches raw UTF-8 bytes through
 * TextMatcher and checks whole words at byte level. For replace-all, Run gathers every hit into a
 * HitList, and SearchDocument::replaceEach rewrites them through rewritePieces in a few large
 * edits instead of one per hit.
 */
#include "platform/editor/search_engine.h"

#include <QChar>
#include <algorithm>
#include <utility>
#include <vector>
#include "platform/editor/regex_search.h"
#include "platform/editor/search_run.h"
#include "platform/editor/text_matcher.h"

namespace cm {

bool isSearchWordChar(char32_t ch) {
    if (ch == U'_')
        return true;
    // ASCII is tested directly; other code points use Qt's letter-and-number categories.
    if (ch < 0x80)
        return (ch >= U'0' && ch <= U'9') || (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z');
    return QChar::isLetterOrNumber(ch);
}

// Pieces must be in ascending order and must not overlap. Groups are rewritten from the last one
// backwards, so each replaceRange leaves the positions of earlier pieces valid.
void rewritePieces(SearchDocument& doc, size_t count, const std::function<RewritePiece(size_t)>& pieceAt) {
    constexpr qint64 kSpan = 1 << 20;
    QByteArray out;
    size_t end = count;
    while (end > 0) {
        // The span: pieces begin..end-1, within kSpan bytes of the text.
        const RewritePiece lastPiece = pieceAt(end - 1);
        const qint64 last = lastPiece.pos + lastPiece.len;
        size_t begin = end - 1;
        RewritePiece firstPiece = lastPiece;
        while (begin > 0) {
            const RewritePiece before = pieceAt(begin - 1);
            // A group grows downwards while it stays within kSpan bytes of its last piece's end. A
            // single piece longer than that still forms a group of its own. For example, with
            // pieces at 0, 600 KiB and 1.5 MiB, the last two are rewritten together, then the one
            // at 0 alone.
            if (last - before.pos > kSpan)
                break;
            firstPiece = before;
            --begin;
        }
        const qint64 first = firstPiece.pos;
        const char* data = doc.rangePointer(first, last - first);
        out.resize(0);
        qint64 copied = first;
        for (size_t i = begin; i < end; ++i) {
            // The two end pieces are reused rather than fetched again from pieceAt.
            const RewritePiece piece = i == begin ? firstPiece : i + 1 == end ? lastPiece : pieceAt(i);
            out.append(data + (copied - first), qsizetype(piece.pos - copied));
            out.append(piece.text, qsizetype(piece.textLength));
            copied = piece.pos + piece.len;
        }
        doc.replaceRange(first, last - first, out);
        end = begin;
    }
}

void HitList::add(qint64 pos, qint64 len) {
    // One shared length is kept until a different length arrives. Earlier hits then get that
    // shared length written out one per hit, and every later hit stores its own length.
    if (m_starts.empty())
        m_length = len;
    else if (m_lengths.empty() && len != m_length)
        m_lengths.assign(m_starts.size(), m_length);
    m_starts.push_back(pos);
    if (!m_lengths.empty())
        m_lengths.push_back(len);
}

void HitList::reverse() {
    std::reverse(m_starts.begin(), m_starts.end());
    // m_lengths may be empty, in which case reversing it does nothing.
    std::reverse(m_lengths.begin(), m_lengths.end());
}

void SearchDocument::replaceEach(HitList hits, const QByteArray& with) {
    rewritePieces(*this, hits.size(), [&](size_t i) {
        // Every piece gets the same replacement bytes.
        return RewritePiece{hits.start(i), hits.length(i), with.constData(), with.size()};
    });
}

namespace {

// Decodes the UTF-8 character starting at pos (0xFFFD when malformed).
char32_t charAt(const SearchDocument& doc, qint64 pos, qint64 length) {
    const auto b0 = static_cast<unsigned char>(doc.byteAt(pos));
    if (b0 < 0x80)
        return b0;
    const int n = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    // A stray continuation byte, or a sequence running past the document end, gives U+FFFD.
    // Continuation bytes are not otherwise checked.
    if (n < 0 || pos + n >= length)
        return 0xFFFD;
    char32_t ch = b0 & (0x3F >> n);
    for (int i = 1; i <= n; ++i)
        ch = (ch << 6) | (static_cast<unsigned char>(doc.byteAt(pos + i)) & 0x3F);
    return ch;
}

bool wordBoundary(const SearchDocument& doc, qint64 start, qint64 end, qint64 length) {
    if (start > 0) {
        qint64 p = start - 1;
        // Back to the lead byte of the character before the match.
        for (int i = 0; i < 3 && p > 0 && (static_cast<unsigned char>(doc.byteAt(p)) & 0xC0) == 0x80; ++i)
            --p;
        if (isSearchWordChar(charAt(doc, p, length)))
            return false;
    }
    // The document's start and end always count as boundaries.
    if (end < length && isSearchWordChar(charAt(doc, end, length)))
        return false;
    return true;
}

class Run : public SearchRun {
public:
    Run(SearchDocument& doc, const QString& search, const QString& replace, SearchOptions options,
        const ReplacePrompt& prompt)
        : SearchRun(doc, search, replace, options, prompt),
          m_matcher(search, options & SearchOption::MatchCase),
          m_with(replace.toUtf8()) {}

    // When the matcher reports it cannot match, returns 0 without running.
    int start() { return m_matcher.canMatch() ? go() : 0; }

protected:
    bool next(qint64 from, qint64 to, bool backwards, SearchHit* hit) override {
        qint64 len = 0;
        const qint64 pos = find(from, to, backwards, &len);
        if (pos < 0)
            return false;
        *hit = {pos, pos + len, m_replacing ? m_with : QByteArray()};
        return true;
    }
    void replaceRest(qint64 from, qint64 to) override;

private:
    // Next match in [from, to) in the given direction; -1 when none.
    qint64 find(qint64 from, qint64 to, bool backwards, qint64* matchLength);

    TextMatcher m_matcher;
    QByteArray m_with;
};

qint64 Run::find(qint64 from, qint64 to, bool backwards, qint64* matchLength) {
    const qint64 length = m_doc.length();
    const bool whole = m_options & SearchOption::WholeWord;
    // Stops once the range is shorter than the pattern.
    while (to - from >= m_matcher.patternLength()) {
        const char* data = m_doc.rangePointer(from, to - from);
        const qint64 at =
            backwards ? m_matcher.findBackward(data, 0, to - from) : m_matcher.findForward(data, 0, to - from);
        if (at < 0)
            return -1;
        const qint64 pos = from + at;
        // The match length is taken from the text at the found position.
        const qint64 len = m_matcher.matchLength(data, at, to - from);
        if (!whole || wordBoundary(m_doc, pos, pos + len, length)) {
            *matchLength = len;
            return pos;
        }
        // After a rejected backward match, the range ends one byte before the match's end, so an
        // overlapping match further left can still be found.
        if (backwards)
            to = pos + len - 1;
        else
            from = pos + 1;
    }
    return -1;
}

void Run::replaceRest(qint64 from, qint64 to) {
    // Every remaining match in one change: one pass, one edit of the buffer.
    const bool backwards = m_options & SearchOption::Backwards;
    HitList hits;
    qint64 len = 0;
    // Consecutive hits never overlap: each search continues past or before the previous hit.
    for (qint64 pos; (pos = find(from, to, backwards, &len)) >= 0;) {
        hits.add(pos, len);
        if (backwards)
            to = pos;
        else
            from = pos + len;
    }
    if (hits.empty())
        return;
    // replaceEach needs ascending positions.
    if (backwards)
        hits.reverse();
    m_count += int(hits.size());
    const size_t n = hits.size();
    const qint64 first = hits.start(0);
    qint64 grown = 0;
    for (size_t i = 0; i < n; ++i)
        grown += m_with.size() - hits.length(i);
    // grown is the total change in length, so last is where the final replacement ends after the
    // edit. For example, hits at 10 and 20 of length 3 replaced by "abcde" give grown 4 and last
    // 27.
    const qint64 last = hits.start(n - 1) + hits.length(n - 1) + grown;
    m_doc.replaceEach(std::move(hits), m_with);
    const qint64 caret = backwards ? first : last;
    m_doc.setSelection(caret, caret);
}

} // namespace

int searchReplace(SearchDocument& doc, const QString& search, const QString& replace, SearchOptions options,
                  const ReplacePrompt& prompt) {
    // An empty search reports 0 before any dispatch.
    if (search.isEmpty())
        return 0;
    if (options & SearchOption::RegularExpression)
        return regexSearchReplace(doc, search, replace, options, prompt);
    return Run(doc, search, replace, options, prompt).start();
}

} // namespace cm
