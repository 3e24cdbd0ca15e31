/*
 * Connects the search engine to a Scintilla-backed Editor. EditorSearchDocument answers each
 * document query with a Scintilla message and routes a replace-all through the editor's replace
 * history where it can. Editor::searchReplace runs cm::searchReplace over such a document. For
 * replacing runs it wraps the work in one undo block, then brings bookmarks and the status display
 * back in step.
 */
#include "platform/editor/editor_search.h"

#include "platform/editor/editor.h"
#include "platform/editor/editor_bookmarks.h"
#include "platform/editor/editor_replace_history.h"

#include <utility>

namespace cm {

using B = QsciScintillaBase;

qint64 EditorSearchDocument::length() const {
    // The length is in bytes, the unit Scintilla uses for positions.
    return m_editor.SendScintilla(B::SCI_GETLENGTH);
}

const char* EditorSearchDocument::rangePointer(qint64 pos, qint64 len) {
    // Reading ahead of the last change does not move Scintilla's gap.
    return reinterpret_cast<const char*>(
        m_editor.SendScintilla(B::SCI_GETRANGEPOINTER, static_cast<unsigned long>(pos), long(len)));
}

char EditorSearchDocument::byteAt(qint64 pos) const {
    // Returns one byte, not one character, so multi-byte text is seen byte by byte.
    return char(m_editor.SendScintilla(B::SCI_GETCHARAT, static_cast<unsigned long>(pos)));
}

qint64 EditorSearchDocument::selectionStart() const {
    return m_editor.SendScintilla(B::SCI_GETSELECTIONSTART);
}
qint64 EditorSearchDocument::selectionEnd() const {
    return m_editor.SendScintilla(B::SCI_GETSELECTIONEND);
}
qint64 EditorSearchDocument::caret() const {
    return m_editor.SendScintilla(B::SCI_GETCURRENTPOS);
}

void EditorSearchDocument::setSelection(qint64 anchor, qint64 caret) {
    m_editor.SendScintilla(B::SCI_SETSEL, static_cast<unsigned long>(anchor), long(caret));
}

void EditorSearchDocument::replaceRange(qint64 pos, qint64 len, const QByteArray& with) {
    // From now on, replaceEach on this document bypasses the replace history.
    m_replacedSingly = true;
    m_editor.SendScintilla(B::SCI_SETTARGETRANGE, static_cast<unsigned long>(pos), long(pos + len));
    // The byte count is passed explicitly, so a replacement of zero bytes deletes the range.
    m_editor.SendScintilla(B::SCI_REPLACETARGET, static_cast<unsigned long>(with.size()), with.constData());
}

void EditorSearchDocument::replaceEach(HitList hits, const QByteArray& with) {
    // Undoing a step that holds Scintilla's own changes too would rewrite
    // ours after those, at moved places.
    if (m_replacedSingly || !m_editor.m_replaceHistory->replaceAll(*this, hits, with))
        SearchDocument::replaceEach(std::move(hits), with);
}

void EditorSearchDocument::lineColumn(qint64 pos, int* line, int* column) const {
    m_editor.lineColumnOf(pos, line, column);
}

int Editor::searchReplace(const QString& search, const QString& replace, SearchOptions options) {
    return searchReplace(search, replace, options, m_replacePrompt);
}

int Editor::searchReplace(const QString& search, const QString& replace, SearchOptions options,
                          const ReplacePrompt& prompt) {
    const bool replacing = options & (SearchOptions(SearchOption::Replace) | SearchOption::ReplaceAll);
    // A read-only editor drops the replace flags, so the call only searches.
    if (replacing && isReadOnly())
        options &= ~(SearchOptions(SearchOption::Replace) | SearchOption::ReplaceAll);
    EditorSearchDocument doc(*this);
    if (!(options & (SearchOptions(SearchOption::Replace) | SearchOption::ReplaceAll))) {
        const int found = cm::searchReplace(doc, search, replace, options, prompt);
        syncStatus();
        return found;
    }
    // One undo step per run; bookmarks keep their lines when a run rewrites
    // a range that spans them.
    const auto saved = m_bookmarks->snapshot();
    // The line count is taken before the run so that afterwards it shows whether lines were added
    // or removed.
    const long linesBefore = SendScintilla(SCI_GETLINECOUNT);
    int found = 0;
    {
        // The block closes at the brace, before the line count is compared and the changes are
        // flushed.
        UndoBlock block(*this);
        found = cm::searchReplace(doc, search, replace, options, prompt);
    }
    // Bookmarks are restored only when the run left the line count unchanged. Otherwise they stay
    // where the rewrite left them.
    if (SendScintilla(SCI_GETLINECOUNT) == linesBefore)
        m_bookmarks->restore(saved);
    flushChanges();
    syncStatus();
    return found;
}

} // namespace cm
