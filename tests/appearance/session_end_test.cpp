/*
 * Checks exitWindows against a recording SessionControl. The order is: ask whether the session may
 * end, close the program, then request the end. A Cancel from the close stops everything, and a
 * refusal at either step returns Refused with the session's reason in the message. The recorder
 * writes "may" or "end" followed by the SessionEnd value as an integer, here 1 for Reboot and 2
 * for Shutdown.
 */
#include "appearance/core/session_end.h"

#include <gtest/gtest.h>

using namespace cm;

namespace {
struct FakeSession : SessionControl {
    bool allows = true;
    bool accepts = true;
    QString reason = QStringLiteral("Not allowed here.");
    std::vector<std::string> calls;

    // When the session does not allow the end, the reason is written through why, and exitWindows
    // puts it in its message.
    bool mayEnd(SessionEnd how, QString* why) override {
        calls.push_back("may" + std::to_string(int(how)));
        if (!allows)
            *why = reason;
        return allows;
    }
    bool end(SessionEnd how, QString* why) override {
        calls.push_back("end" + std::to_string(int(how)));
        if (!accepts)
            *why = reason;
        return accepts;
    }
};
} // namespace

TEST(SessionEndTest, TheProgramClosesFirstThenTheSessionIsAsked) {
    FakeSession session;
    std::vector<std::string>& calls = session.calls;
    const ExitResult r = exitWindows(SessionEnd::Reboot, session, [&] {
        calls.push_back("close");
        return true;
    });
    EXPECT_EQ(r.outcome, ExitOutcome::Requested);
    EXPECT_TRUE(r.programClosed);
    // The session is asked first, then the program closes, and only then is the end requested.
    EXPECT_EQ(calls, (std::vector<std::string>{"may1", "close", "end1"}));
}

TEST(SessionEndTest, ACancelledCloseAsksNothing) {
    FakeSession session;
    const ExitResult r = exitWindows(SessionEnd::Shutdown, session, [] { return false; });
    EXPECT_EQ(r.outcome, ExitOutcome::Cancelled);
    EXPECT_FALSE(r.programClosed);
    // Only mayEnd was called; after a cancelled close, end is never requested.
    EXPECT_EQ(session.calls, (std::vector<std::string>{"may2"}));
}

TEST(SessionEndTest, RefusalsGiveAMessage) {
    // Refused beforehand: the user's documents stay open.
    FakeSession session;
    session.allows = false;
    bool closed = false;
    // The assignment gives true, so the close would succeed if called; closed shows that it never
    // was.
    ExitResult r = exitWindows(SessionEnd::Shutdown, session, [&] { return closed = true; });
    EXPECT_EQ(r.outcome, ExitOutcome::Refused);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(r.programClosed);
    EXPECT_TRUE(r.message.contains("Not allowed here.")) << r.message.toStdString();

    // Refused at the request itself: the program has closed, the message still tells why.
    session = FakeSession{};
    session.accepts = false;
    r = exitWindows(SessionEnd::Logoff, session, [] { return true; });
    EXPECT_EQ(r.outcome, ExitOutcome::Refused);
    EXPECT_TRUE(r.programClosed);
    EXPECT_TRUE(r.message.contains("Not allowed here."));
}
