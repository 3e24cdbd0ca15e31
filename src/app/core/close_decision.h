#pragma once
// Whether documents may close. Every document is asked before any closes,
// so a Cancel in a later question still keeps all of them open.
#include <QString>
#include <vector>

namespace cm {

enum class SaveAnswer { Yes, No, Cancel };

struct CloseCandidate {
    QString fileName;
    bool modified = false;
};

class CloseQuestions {
public:
    virtual ~CloseQuestions() = default;
    // Questions of the document's own that come before its save question,
    // whether or not it is modified (the unsaved macro).
    virtual void askFirst(int index) {}
    // "The text in the "%s" file has changed. Save changes?"
    virtual SaveAnswer askSave(int index) = 0;
    // Runs Save (Save As for untitled); false when cancelled or failed.
    virtual bool save(int index) = 0;
};

// True when all may close. With noConfirmation nothing is asked and unsaved
// changes are dropped. A Yes whose save is cancelled or fails stops the close.
bool mayCloseAll(const std::vector<CloseCandidate>& documents, bool noConfirmation, CloseQuestions& questions);

} // namespace cm
