/*
 * Drives one search or replace for any matcher: a subclass supplies next(), the first or last
 * acceptable hit in a byte range, and replaceRest(), which replaces a whole range at once. go()
 * first works out the range from the options, the selection and the caret. It then either hands
 * that range to replaceRest() or loops on next(), selecting, prompting and replacing one hit at a
 * time and narrowing the range after each. m_count is shared with replaceRest(), which adds its
 * own matches to it.
 */
#include "platform/editor/search_run.h"

namespace cm {

SearchRun::SearchRun(SearchDocument& doc, const QString& search, const QString& replace, SearchOptions options,
                     const ReplacePrompt& prompt)
    : m_doc(doc),
      m_search(search),
      m_replace(replace),
      m_options(options),
      m_replacing(options & (SearchOptions(SearchOption::Replace) | SearchOption::ReplaceAll)),
      m_prompt(prompt) {}

// Moves one byte on, then past UTF-8 continuation bytes (10xxxxxx), landing on the next character
// start or at the text end: at "é" (C3 A9) pos becomes pos + 2.
qint64 SearchRun::stepOver(qint64 pos) const {
    const qint64 length = m_doc.length();
    ++pos;
    while (pos < length && (static_cast<unsigned char>(m_doc.byteAt(pos)) & 0xC0) == 0x80)
        ++pos;
    return pos;
}

int SearchRun::go() {
    const bool backwards = m_options & SearchOption::Backwards;
    const bool all = m_options & SearchOption::ReplaceAll;
    const bool ask = m_replacing && (m_options & SearchOption::Prompt) && m_prompt;

    qint64 scopeStart = 0, scopeEnd = m_doc.length();
    const qint64 selStart = m_doc.selectionStart(), selEnd = m_doc.selectionEnd();
    // SelectedOnly with an empty selection falls back to the whole document.
    const bool inSelection = (m_options & SearchOption::SelectedOnly) && selStart != selEnd;
    if (inSelection) {
        scopeStart = selStart;
        scopeEnd = selEnd;
    }
    qint64 from = scopeStart, to = scopeEnd;
    if (!(m_options & SearchOption::EntireScope)) {
        // From the caret; outside a selection scope a selected match is passed over.
        const qint64 caret = m_doc.caret();
        // Forward with selection [10, 15) and caret 15 outside a selection scope: from = max(15,
        // 15) = 15, so the match just selected is not found again; backwards the range ends at the
        // selection start.
        if (backwards)
            to = qBound(scopeStart, inSelection ? caret : qMin(caret, selStart), scopeEnd);
        else
            from = qBound(scopeStart, inSelection ? caret : qMax(caret, selEnd), scopeEnd);
    }
    // An unprompted replace-all makes one change for all matches and skips the loop.
    if (m_replacing && all && !ask) {
        replaceRest(from, to);
        return m_count;
    }
    bool replacedAny = false;
    qint64 lastCaret = -1;
    SearchHit hit;
    while (next(from, to, backwards, &hit)) {
        ++m_count;
        const qint64 pos = hit.start, len = hit.end - hit.start;
        if (!m_replacing) {
            // Backwards the anchor is the match end, leaving the caret at its start.
            backwards ? m_doc.setSelection(pos + len, pos) : m_doc.setSelection(pos, pos + len);
            return m_count;
        }
        ReplaceAction action = ReplaceAction::Replace;
        if (ask) {
            backwards ? m_doc.setSelection(pos + len, pos) : m_doc.setSelection(pos, pos + len);
            int line = 0, column = 0;
            m_doc.lineColumn(pos, &line, &column);
            action = m_prompt(m_search, m_replace, line, column);
        }
        if (action == ReplaceAction::Cancel)
            break;
        if (action == ReplaceAction::Skip) {
            // Skipping an empty match backwards sets to = pos - 1, since to = pos would still
            // allow the same empty match at pos.
            if (backwards)
                to = len > 0 ? pos : pos - 1;
            else
                from = len > 0 ? pos + len : stepOver(pos);
            // Skip without ReplaceAll ends the run after this one occurrence.
            if (!all)
                break;
            continue;
        }
        m_doc.replaceRange(pos, len, hit.with);
        replacedAny = true;
        // Forward, the bytes after pos moved by delta, so the range end moves too: "ab" replaced
        // by "xyz" at 10 gives from = 13 and to + 1. Backwards nothing before to moved.
        const qint64 delta = hit.with.size() - len;
        if (backwards) {
            to = len > 0 ? pos : pos - 1;
            lastCaret = pos;
        } else {
            from = pos + hit.with.size();
            lastCaret = from;
            to += delta;
            // Otherwise the empty match at from would be found and replaced again.
            if (len == 0)
                from = stepOver(from);
        }
        if (!all)
            break;
        // A ReplaceAll answer replaces the rest without asking; only when replaceRest() counted
        // nothing does the caret go after the last single replacement.
        if (action == ReplaceAction::ReplaceAll) {
            const int before = m_count;
            replaceRest(from, to);
            if (m_count == before)
                m_doc.setSelection(lastCaret, lastCaret);
            return m_count;
        }
    }
    // After single replacements or a cancel, the caret is put after the last replacement (forward)
    // or at its start (backwards).
    if (replacedAny && lastCaret >= 0)
        m_doc.setSelection(lastCaret, lastCaret);
    return m_count;
}

} // namespace cm
