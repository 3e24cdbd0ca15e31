#include "platform/editor/editor_replace_history.h"

#include "platform/editor/editor.h"
#include "platform/editor/editor_search.h"

#include <algorithm>

namespace cm {

using B = QsciScintillaBase;

bool EditorReplaceHistory::replaceAll(SearchDocument& doc, HitList& hits, const QByteArray& with) {
    // Only a run that is its own undo step: undoing a larger step would
    // rewrite our part after Scintilla has undone the rest, at moved places.
    if (m_editor.m_undoDepth != 1 || m_editor.SendScintilla(B::SCI_GETUNDOCOLLECTION) == 0 || hits.empty())
        return false;
    Run run;
    run.token = m_nextToken++;
    run.with = with;
    const size_t count = hits.size();
    qint64 matchedLength = 0;
    for (size_t i = 0; i < count; ++i)
        matchedLength += hits.length(i);
    run.matched.reserve(qsizetype(matchedLength));
    const qint64 first = hits.start(0);
    const char* text = doc.rangePointer(first, hits.start(count - 1) + hits.length(count - 1) - first);
    for (size_t i = 0; i < count; ++i)
        run.matched.append(text + (hits.start(i) - first), qsizetype(hits.length(i)));
    run.hits = std::move(hits);
    rewrite(run, false);
    m_editor.SendScintilla(B::SCI_ADDUNDOACTION, static_cast<unsigned long>(run.token), 0L);
    m_runs.push_back(std::move(run));
    return true;
}

void EditorReplaceHistory::rewrite(const Run& run, bool undo) {
    EditorSearchDocument doc(m_editor);
    const qint64 w = run.with.size();
    const size_t count = run.hits.size();
    m_rewriting = true;
    m_editor.SendScintilla(B::SCI_SETUNDOCOLLECTION, 0UL);
    if (!undo) {
        rewritePieces(doc, count, [&](size_t i) {
            return RewritePiece{run.hits.start(i), run.hits.length(i), run.with.constData(), w};
        });
    } else {
        // Hit i now stands at its old position plus the growth of the
        // replacements before it. Matches of one length (a plain search)
        // need no table of the lengths before each.
        const bool sameLength = run.hits.sameLength();
        const qint64 length = run.hits.length(0);
        std::vector<qint64> matchedBefore(sameLength ? 0 : count);
        qint64 sum = 0;
        for (size_t i = 0; i < matchedBefore.size(); ++i) {
            matchedBefore[i] = sum;
            sum += run.hits.length(i);
        }
        rewritePieces(doc, count, [&](size_t i) {
            const qint64 before = sameLength ? qint64(i) * length : matchedBefore[i];
            const qint64 pos = run.hits.start(i) + qint64(i) * w - before;
            return RewritePiece{pos, w, run.matched.constData() + before, run.hits.length(i)};
        });
    }
    m_editor.SendScintilla(B::SCI_SETUNDOCOLLECTION, 1UL);
    // Switching the collection on ends Scintilla's open undo step: open it
    // again where ours is open, so the run stays in it.
    if (m_editor.m_undoDepth > 0)
        m_editor.SendScintilla(B::SCI_BEGINUNDOACTION);
    m_rewriting = false;
    // Where Scintilla's own undo and redo leave the caret: at the change.
    const qint64 caret = run.hits.start(0);
    m_editor.SendScintilla(B::SCI_SETSEL, static_cast<unsigned long>(caret), long(caret));
}

void EditorReplaceHistory::performed(long token, bool undo) {
    m_pending.emplace_back(token, undo);
}

void EditorReplaceHistory::applyPending() {
    const auto pending = std::move(m_pending);
    m_pending.clear();
    for (const auto& [token, undo] : pending) {
        const auto it = std::find_if(m_runs.begin(), m_runs.end(), [&](const Run& r) { return r.token == token; });
        if (it == m_runs.end())
            continue;
        rewrite(*it, undo);
        it->undone = undo;
    }
}

void EditorReplaceHistory::userChanged() {
    if (m_rewriting)
        return;
    m_runs.erase(std::remove_if(m_runs.begin(), m_runs.end(), [](const Run& r) { return r.undone; }), m_runs.end());
}

} // namespace cm
