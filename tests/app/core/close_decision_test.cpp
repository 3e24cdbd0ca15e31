/*
 * Tests mayCloseAll against scripted CloseQuestions, which serves canned answers in order, records
 * each index it is asked about and each index it saves, and logs every call in sequence. Each
 * candidate pairs a name with a modified flag. The tests show that every document gets askFirst,
 * but only modified ones get a save question.
 */
#include "app/core/close_decision.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// answers.at throws when the code asks more questions than were scripted, which fails the test.
struct ScriptedQuestions : cm::CloseQuestions {
    std::vector<cm::SaveAnswer> answers;
    bool saveSucceeds = true;
    std::vector<int> asked, saved;
    std::vector<std::string> order;
    void askFirst(int index) override { order.push_back("first " + std::to_string(index)); }
    cm::SaveAnswer askSave(int index) override {
        order.push_back("save? " + std::to_string(index));
        asked.push_back(index);
        return answers.at(asked.size() - 1);
    }
    bool save(int index) override {
        saved.push_back(index);
        return saveSucceeds;
    }
};
} // namespace

TEST(CloseDecision, AsksEveryModifiedDocumentAndStopsAtCancel) {
    // Document 1 is unmodified, so it never receives a save question, and the expected asked lists
    // contain only 0 and 2.
    const std::vector<cm::CloseCandidate> docs = {{"/a", true}, {"/b", false}, {"Untitled1", true}};
    using A = cm::SaveAnswer;
    struct Case {
        std::vector<A> answers;
        bool saveSucceeds;
        bool mayClose;
        std::vector<int> asked, saved;
    } cases[] = {
        {{A::No, A::No}, true, true, {0, 2}, {}},
        {{A::Yes, A::No}, true, true, {0, 2}, {0}},
        {{A::No, A::Cancel}, true, false, {0, 2}, {}}, // Cancel at the second keeps both
        {{A::Cancel}, true, false, {0}, {}},
        {{A::Yes}, false, false, {0}, {0}}, // failed or cancelled save keeps it open
        {{A::No, A::Yes}, false, false, {0, 2}, {2}},
    };
    for (const Case& c : cases) {
        ScriptedQuestions q;
        q.answers = c.answers;
        q.saveSucceeds = c.saveSucceeds;
        EXPECT_EQ(cm::mayCloseAll(docs, false, q), c.mayClose);
        EXPECT_EQ(q.asked, c.asked);
        EXPECT_EQ(q.saved, c.saved);
    }
}

// askFirst runs for every document, unmodified ones included, and each document's askFirst comes
// before its own save question.
TEST(CloseDecision, EachDocumentsOwnQuestionsComeBeforeItsSaveQuestion) {
    const std::vector<cm::CloseCandidate> docs = {{"/a", true}, {"/b", false}, {"/c", true}};
    ScriptedQuestions q;
    q.answers = {cm::SaveAnswer::No, cm::SaveAnswer::Cancel};
    EXPECT_FALSE(cm::mayCloseAll(docs, false, q));
    EXPECT_EQ(q.order, (std::vector<std::string>{"first 0", "save? 0", "first 1", "first 2", "save? 2"}));
}

// With noConfirmation set to true, closing is allowed even with a modified document, and no
// question of either kind is asked.
TEST(CloseDecision, NoConfirmationAsksNothing) {
    ScriptedQuestions q;
    EXPECT_TRUE(cm::mayCloseAll({{"/a", true}}, true, q));
    EXPECT_TRUE(q.asked.empty());
    EXPECT_TRUE(q.order.empty());
}
