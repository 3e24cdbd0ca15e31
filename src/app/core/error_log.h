#pragma once
// "Errors.log": one line per unexpected failure.
#include <QDateTime>
#include <QString>

namespace cm {

// "[" date " at " time "] " message, date and time in the user's short formats.
QString errorLogLine(const QDateTime& when, const QString& message);

// Appends one line; a failure to log is swallowed (returns false).
bool appendErrorLog(const QString& path, const QString& message);

} // namespace cm
