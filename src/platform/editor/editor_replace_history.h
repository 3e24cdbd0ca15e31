#pragma once
// Replace-all without the text in the undo history. Scintilla's own undo
// keeps every deleted and every inserted byte, twice the rewritten text;
// here the run is one container action of Scintilla's history (so it is one
// undo step, moves the save point, and is dropped with the history), and
// what undo and redo need is kept aside: the positions, the matched texts
// and the replacement. Undo and redo of that action rewrite the text here,
// after Scintilla's step, with Scintilla's collection off.
#include "platform/editor/search_engine.h"

#include <QByteArray>
#include <utility>
#include <vector>

namespace cm {

class Editor;

class EditorReplaceHistory {
public:
    explicit EditorReplaceHistory(Editor& editor) : m_editor(editor) {}

    // Replaces the hits (ascending, in the text as it is) with `with` as one
    // container action, keeping the hits (moved out of the list); false
    // when the run cannot be one (nested inside a larger undo block, undo
    // off): the list is left alone and the caller rewrites the usual way.
    bool replaceAll(SearchDocument& doc, HitList& hits, const QByteArray& with);

    // Scintilla undid or redid the container action with this token.
    void performed(long token, bool undo);
    // Rewrites the text for what performed() recorded.
    void applyPending();
    // A change of the user's own: runs undone so far can no longer be redone.
    void userChanged();
    // The undo history was emptied.
    void clear() {
        m_runs.clear();
        m_pending.clear();
    }
    // Inside a rewrite of ours (changes made with Scintilla's collection off).
    bool rewriting() const { return m_rewriting; }

private:
    struct Run {
        long token = 0;
        HitList hits;       // in the text before the run
        QByteArray matched; // the matched texts, one after another
        QByteArray with;
        bool undone = false;
    };
    void rewrite(const Run& run, bool undo);

    Editor& m_editor;
    std::vector<Run> m_runs;
    std::vector<std::pair<long, bool>> m_pending; // token, undo
    long m_nextToken = 1;
    bool m_rewriting = false;
};

} // namespace cm
