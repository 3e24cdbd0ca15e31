/*
 * Ends the desktop session in order: asks whether the session would allow it, runs the program's
 * close sequence, then makes the request, turning each session refusal into a translated message.
 */
#include "appearance/core/session_end.h"

#include <QCoreApplication>

namespace cm {

QString sessionRefusedMessage(const QString& reason) {
    QString text = QCoreApplication::translate("ExitWindows", "The session refused to end.");
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    return text;
}

ExitResult exitWindows(SessionEnd how, SessionControl& session, const std::function<bool()>& closeProgram) {
    ExitResult result;
    QString reason;
    if (!session.mayEnd(how, &reason)) {
        result.outcome = ExitOutcome::Refused;
        result.message = sessionRefusedMessage(reason);
        return result;
    }
    if (!closeProgram()) {
        result.outcome = ExitOutcome::Cancelled;
        return result;
    }
    result.programClosed = true;
    // Drops the first step's reason so that a second refusal without text shows only the base
    // sentence.
    reason.clear();
    if (!session.end(how, &reason)) {
        result.outcome = ExitOutcome::Refused;
        result.message = sessionRefusedMessage(reason);
        return result;
    }
    result.outcome = ExitOutcome::Requested;
    return result;
}

} // namespace cm
