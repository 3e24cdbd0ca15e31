/*
 * Asks, document by document in order, whether each may close, and stops at the first Cancel or at
 * a Yes whose save fails; the CloseQuestions implementation supplies the dialogs and the saving.
 */
#include "app/core/close_decision.h"

namespace cm {

bool mayCloseAll(const std::vector<CloseCandidate>& documents, bool noConfirmation, CloseQuestions& questions) {
    if (noConfirmation)
        return true;
    for (int i = 0; i < static_cast<int>(documents.size()); ++i) {
        // askFirst runs for every document, unmodified ones included, before the modified check.
        questions.askFirst(i);
        if (!documents[i].modified)
            continue;
        switch (questions.askSave(i)) {
        case SaveAnswer::Cancel:
            return false;
        case SaveAnswer::Yes:
            if (!questions.save(i))
                return false;
            break;
        case SaveAnswer::No:
            break;
        }
    }
    return true;
}

} // namespace cm
