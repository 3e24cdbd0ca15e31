/*
 * Tests ContentChanges, which gathers a stream of edits, each a position with removed and inserted
 * byte counts, into spans that take() hands back before clearing itself. The spans are sorted,
 * never touch, stay within kMaxSpans, and give positions in the new text. replay rebuilds the new
 * text from the old one and the spans, proving that the spans cover every edit.
 */
#include "platform/editor/content_changes.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

using cm::ContentChange;
using cm::ContentChanges;

namespace {

// Rebuilds the new text from the old one and the spans alone (their
// inserted bytes read from the new text), as a listener would.
std::string replay(const std::string& before, const std::string& after, const QList<ContentChange>& spans) {
    std::string out;
    qint64 oldAt = 0;
    qint64 shift = 0; // new position minus old position so far
    for (const ContentChange& s : spans) {
        // Subtracting the shift left by earlier spans turns a new-text position into an old one.
        // For spans {10,1,0} and {99,0,2}, the first leaves shift at -1, so the second starts at
        // old byte 100, and before[11,100) is copied between them.
        const qint64 oldStart = s.position - shift;
        out.append(before, size_t(oldAt), size_t(oldStart - oldAt));
        out.append(after, size_t(s.position), size_t(s.inserted));
        oldAt = oldStart + s.removed;
        shift += s.inserted - s.removed;
    }
    out.append(before, size_t(oldAt), std::string::npos);
    return out;
}

} // namespace

TEST(ContentChanges, MergesWhatTouchesAndKeepsApartWhatDoesNot) {
    struct Case {
        const char* name;
        std::vector<ContentChange> edits; // position, removed, inserted
        QList<ContentChange> spans;
    };
    // In "replace spanning two" the 20 bytes removed at 4 swallow both one-byte inserts, so only
    // 18 bytes of the old text are gone.
    const Case cases[] = {
        {"typing", {{10, 0, 1}, {11, 0, 1}, {12, 0, 1}}, {{10, 0, 3}}},
        {"backspacing", {{10, 1, 0}, {9, 1, 0}, {8, 1, 0}}, {{8, 3, 0}}},
        {"typed then removed", {{10, 0, 3}, {11, 1, 0}}, {{10, 0, 2}}},
        {"far apart, later first", {{100, 0, 2}, {10, 1, 0}}, {{10, 1, 0}, {99, 0, 2}}},
        {"one caret each line", {{0, 0, 1}, {11, 0, 1}, {22, 0, 1}}, {{0, 0, 1}, {11, 0, 1}, {22, 0, 1}}},
        {"replace spanning two", {{5, 0, 1}, {20, 0, 1}, {4, 20, 3}}, {{4, 18, 3}}},
        {"nothing", {{7, 0, 0}}, {}},
    };
    for (const Case& c : cases) {
        ContentChanges changes;
        for (const ContentChange& e : c.edits)
            changes.add(e.position, e.removed, e.inserted);
        EXPECT_EQ(changes.take(), c.spans) << c.name;
        EXPECT_TRUE(changes.isEmpty()) << c.name;
    }
}

// Random edits: the spans always rebuild the new text, sorted and disjoint, and stay few.
TEST(ContentChanges, SpansAlwaysRebuildTheText) {
    // A fixed seed makes every round repeat exactly when a failure is rerun.
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        std::string text(size_t(random() % 200), 'x');
        for (char& ch : text)
            ch = char('a' + random() % 26);
        const std::string before = text;
        ContentChanges changes;
        const int edits = 1 + int(random() % 120);
        for (int e = 0; e < edits; ++e) {
            const qint64 at = qint64(random() % (text.size() + 1));
            // Removal is capped at the bytes left after at, so an edit never runs past the end of
            // the text.
            const qint64 removed = std::min<qint64>(qint64(random() % 6), qint64(text.size()) - at);
            const std::string inserted(size_t(random() % 5), char('A' + e % 26));
            text.replace(size_t(at), size_t(removed), inserted);
            changes.add(at, removed, qint64(inserted.size()));
        }
        const QList<ContentChange> spans = changes.take();
        ASSERT_LE(spans.size(), ContentChanges::kMaxSpans);
        for (qsizetype k = 1; k < spans.size(); ++k)
            ASSERT_GT(spans[k].position, spans[k - 1].position + spans[k - 1].inserted) << "round " << round;
        ASSERT_EQ(replay(before, text, spans), text) << "round " << round;
    }
}
