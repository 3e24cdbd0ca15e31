#include "platform/editor/search_engine.h"

#include "platform/editor/regex_search.h"
#include "platform/editor/text_matcher.h"
#include <QChar>
#include <algorithm>
#include <utility>
#include <vector>

namespace cm {

bool isSearchWordChar(char32_t ch) {
    if (ch == U'_')
        return true;
    if (ch < 0x80)
        return (ch >= U'0' && ch <= U'9') || (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z');
    return QChar::isLetterOrNumber(ch);
}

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
            const RewritePiece piece = i == begin ? firstPiece : i + 1 == end ? lastPiece : pieceAt(i);
            out.append(data + (copied - first), qsizetype(piece.pos - copied));
            out.append(piece.text, qsizetype(piece.textLength));
            copied = piece.pos + piece.len;
        }
        doc.replaceRange(first, last - first, out);
        end = begin;
    }
}

void SearchDocument::replaceEach(std::vector<std::pair<qint64, qint64>> hits, const QByteArray& with) {
    rewritePieces(*this, hits.size(), [&](size_t i) {
        return RewritePiece{hits[i].first, hits[i].second, with.constData(), with.size()};
    });
}

namespace {

// Decodes the UTF-8 character starting at pos (0xFFFD when malformed).
char32_t charAt(const SearchDocument& doc, qint64 pos, qint64 length) {
    const auto b0 = static_cast<unsigned char>(doc.byteAt(pos));
    if (b0 < 0x80)
        return b0;
    const int n = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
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
    if (end < length && isSearchWordChar(charAt(doc, end, length)))
        return false;
    return true;
}

class Run {
public:
    Run(SearchDocument& doc, const QString& search, const QString& replace, SearchOptions options,
        const ReplacePrompt& prompt)
        : m_doc(doc), m_matcher(search, options & SearchOption::MatchCase), m_search(search), m_replace(replace),
          m_with(replace.toUtf8()), m_options(options), m_prompt(prompt) {}

    int go();

private:
    // Next match in [from, to) in the run's direction; -1 when none.
    qint64 next(qint64 from, qint64 to, qint64* matchLength);
    void replaceRest(qint64 from, qint64 to);

    SearchDocument& m_doc;
    TextMatcher m_matcher;
    QString m_search, m_replace;
    QByteArray m_with;
    SearchOptions m_options;
    const ReplacePrompt& m_prompt;
    int m_count = 0;
    bool m_backwards = false;
};

qint64 Run::next(qint64 from, qint64 to, qint64* matchLength) {
    const qint64 length = m_doc.length();
    const bool whole = m_options & SearchOption::WholeWord;
    while (to - from >= m_matcher.patternLength()) {
        const char* data = m_doc.rangePointer(from, to - from);
        const qint64 at = m_backwards ? m_matcher.findBackward(data, 0, to - from) : m_matcher.findForward(data, 0, to - from);
        if (at < 0)
            return -1;
        const qint64 pos = from + at;
        const qint64 len = m_matcher.matchLength(data, at, to - from);
        if (!whole || wordBoundary(m_doc, pos, pos + len, length)) {
            *matchLength = len;
            return pos;
        }
        if (m_backwards)
            to = pos + len - 1;
        else
            from = pos + 1;
    }
    return -1;
}

void Run::replaceRest(qint64 from, qint64 to) {
    // Every remaining match in one change: one pass, one edit of the buffer.
    std::vector<std::pair<qint64, qint64>> hits;
    qint64 len = 0;
    for (qint64 pos; (pos = next(from, to, &len)) >= 0;) {
        hits.emplace_back(pos, len);
        if (m_backwards)
            to = pos;
        else
            from = pos + len;
    }
    if (hits.empty())
        return;
    if (m_backwards)
        std::reverse(hits.begin(), hits.end());
    m_count += int(hits.size());
    const qint64 first = hits.front().first;
    qint64 grown = 0;
    for (const auto& hit : hits)
        grown += m_with.size() - hit.second;
    const qint64 last = hits.back().first + hits.back().second + grown;
    m_doc.replaceEach(std::move(hits), m_with);
    const qint64 caret = m_backwards ? first : last;
    m_doc.setSelection(caret, caret);
}

int Run::go() {
    if (!m_matcher.canMatch())
        return 0;
    m_backwards = m_options & SearchOption::Backwards;
    const bool replacing = m_options & (SearchOptions(SearchOption::Replace) | SearchOption::ReplaceAll);
    const bool all = m_options & SearchOption::ReplaceAll;
    bool ask = replacing && (m_options & SearchOption::Prompt) && m_prompt;

    qint64 scopeStart = 0;
    qint64 scopeEnd = m_doc.length();
    const qint64 selStart = m_doc.selectionStart();
    const qint64 selEnd = m_doc.selectionEnd();
    const bool inSelection = (m_options & SearchOption::SelectedOnly) && selStart != selEnd;
    if (inSelection) {
        scopeStart = selStart;
        scopeEnd = selEnd;
    }
    qint64 from = scopeStart, to = scopeEnd;
    if (!(m_options & SearchOption::EntireScope)) {
        // From the caret; outside a selection scope a selected match is passed over.
        const qint64 caret = m_doc.caret();
        if (m_backwards)
            to = qBound(scopeStart, inSelection ? caret : qMin(caret, selStart), scopeEnd);
        else
            from = qBound(scopeStart, inSelection ? caret : qMax(caret, selEnd), scopeEnd);
    }

    if (replacing && all && !ask) {
        replaceRest(from, to);
        return m_count;
    }
    qint64 len = 0;
    bool replacedAny = false;
    qint64 lastCaret = -1;
    for (qint64 pos; (pos = next(from, to, &len)) >= 0;) {
        ++m_count;
        if (!replacing) {
            m_backwards ? m_doc.setSelection(pos + len, pos) : m_doc.setSelection(pos, pos + len);
            return m_count;
        }
        ReplaceAction action = ReplaceAction::Replace;
        if (ask) {
            m_backwards ? m_doc.setSelection(pos + len, pos) : m_doc.setSelection(pos, pos + len);
            int line = 0, column = 0;
            m_doc.lineColumn(pos, &line, &column);
            action = m_prompt(m_search, m_replace, line, column);
        }
        if (action == ReplaceAction::Cancel)
            break;
        if (action == ReplaceAction::Skip) {
            if (m_backwards)
                to = pos;
            else
                from = pos + len;
            if (!all)
                break;
            continue;
        }
        m_doc.replaceRange(pos, len, m_with);
        replacedAny = true;
        const qint64 delta = m_with.size() - len;
        if (m_backwards) {
            to = pos;
            lastCaret = pos;
        } else {
            from = pos + m_with.size();
            to += delta;
            lastCaret = from;
        }
        if (!all)
            break;
        if (action == ReplaceAction::ReplaceAll) {
            const int before = m_count;
            replaceRest(from, to);
            if (m_count == before)
                m_doc.setSelection(lastCaret, lastCaret);
            return m_count;
        }
    }
    if (replacedAny && lastCaret >= 0)
        m_doc.setSelection(lastCaret, lastCaret);
    return m_count;
}

} // namespace

int searchReplace(SearchDocument& doc, const QString& search, const QString& replace, SearchOptions options,
                  const ReplacePrompt& prompt) {
    if (search.isEmpty())
        return 0;
    if (options & SearchOption::RegularExpression)
        return regexSearchReplace(doc, search, replace, options, prompt);
    return Run(doc, search, replace, options, prompt).go();
}

} // namespace cm
