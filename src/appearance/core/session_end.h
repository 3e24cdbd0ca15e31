#pragma once
// "Exit Windows": the program closes itself first and only then asks the
// desktop session to log off, reboot or shut down.
#include <QString>
#include <functional>

namespace cm {

// The radio group's entries, in order.
enum class SessionEnd { Logoff = 0, Reboot = 1, Shutdown = 2 };

// The session manager; the real one talks to logind, tests use a fake.
class SessionControl {
public:
    virtual ~SessionControl() = default;
    // Whether the session would allow it; false with the reason when it says no.
    virtual bool mayEnd(SessionEnd how, QString* reason) = 0;
    // Asks for it; false with the reason when refused or unreachable.
    virtual bool end(SessionEnd how, QString* reason) = 0;
};

enum class ExitOutcome {
    Refused,   // the session said no; the program stays open (before closing) or closes anyway
    Cancelled, // the program's own close sequence was cancelled: nothing asked
    Requested, // the session took the request
};

struct ExitResult {
    ExitOutcome outcome = ExitOutcome::Cancelled;
    bool programClosed = false;
    QString message; // shown to the user when refused
};

// closeProgram runs the program's close sequence (its questions included)
// and says whether the program closed. A session that says beforehand it
// would refuse is told before the user's documents are closed.
ExitResult exitWindows(SessionEnd how, SessionControl& session, const std::function<bool()>& closeProgram);

QString sessionRefusedMessage(const QString& reason);

} // namespace cm
