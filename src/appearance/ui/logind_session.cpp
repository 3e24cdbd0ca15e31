/*
 * Implements the session control over logind on the system bus. Each call opens a fresh manager
 * interface. Failures return false with a translated reason, preferring the D-Bus error's own
 * message when it has one. Logoff needs no permission check, while reboot and shutdown ask
 * CanReboot or CanPowerOff first.
 */
#include "appearance/ui/logind_session.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>

namespace cm {

namespace {
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");

QString tr(const char* text) {
    return QCoreApplication::translate("ExitWindows", text);
}

// Stores the text when reason is given and always returns false, so callers can return it
// directly.
bool fail(QString* reason, const QString& text) {
    if (reason)
        *reason = text;
    return false;
}

// True when the reply carries an error, after filling reason with its message or a generic one.
template <typename T>
bool failed(const QDBusReply<T>& reply, QString* reason) {
    if (reply.isValid())
        return false;
    fail(reason,
         reply.error().message().isEmpty() ? tr("The session manager cannot be reached.") : reply.error().message());
    return true;
}
} // namespace

bool LogindSession::mayEnd(SessionEnd how, QString* reason) {
    QDBusInterface manager(kService, kManagerPath, kManager, QDBusConnection::systemBus());
    if (!manager.isValid())
        return fail(reason, tr("The session manager cannot be reached."));
    if (how == SessionEnd::Logoff)
        return true; // a session may always end itself
    const QDBusReply<QString> can =
        manager.call(how == SessionEnd::Reboot ? QStringLiteral("CanReboot") : QStringLiteral("CanPowerOff"));
    if (failed(can, reason))
        return false;
    // "challenge" means the system asks for authorisation itself.
    if (can.value() == QLatin1String("yes") || can.value() == QLatin1String("challenge"))
        return true;
    // Any other answer, such as "no", is a refusal.
    return fail(reason, how == SessionEnd::Reboot ? tr("This user may not restart the system.")
                                                  : tr("This user may not shut down the system."));
}

bool LogindSession::end(SessionEnd how, QString* reason) {
    QDBusInterface manager(kService, kManagerPath, kManager, QDBusConnection::systemBus());
    if (!manager.isValid())
        return fail(reason, tr("The session manager cannot be reached."));
    if (how == SessionEnd::Reboot || how == SessionEnd::Shutdown) {
        const QDBusReply<void> reply =
            manager.call(how == SessionEnd::Reboot ? QStringLiteral("Reboot") : QStringLiteral("PowerOff"), true);
        return !failed(reply, reason);
    }
    // Logoff terminates this process's session: by XDG_SESSION_ID when it is set, otherwise
    // through the session object found by the process id.
    const QString id = qEnvironmentVariable("XDG_SESSION_ID");
    if (!id.isEmpty()) {
        const QDBusReply<void> reply = manager.call(QStringLiteral("TerminateSession"), id);
        return !failed(reply, reason);
    }
    // applicationPid is cast to quint32 to match the method's unsigned argument.
    const QDBusReply<QDBusObjectPath> session =
        manager.call(QStringLiteral("GetSessionByPID"), quint32(QCoreApplication::applicationPid()));
    if (failed(session, reason))
        return false;
    QDBusInterface sessionObject(kService, session.value().path(), QStringLiteral("org.freedesktop.login1.Session"),
                                 QDBusConnection::systemBus());
    const QDBusReply<void> reply = sessionObject.call(QStringLiteral("Terminate"));
    return !failed(reply, reason);
}

} // namespace cm
