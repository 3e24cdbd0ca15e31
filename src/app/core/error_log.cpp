/*
 * Formats error log lines and appends them: errorLogLine builds the text with the system locale's
 * short date and time, and appendErrorLog opens the file in append mode for each message.
 */
#include "app/core/error_log.h"

#include <QFile>
#include <QLocale>

namespace cm {

QString errorLogLine(const QDateTime& when, const QString& message) {
    const QLocale locale = QLocale::system();
    QString text = message;
    // Line breaks inside the message become blanks, so each entry stays on one line of the log.
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QLatin1Char('[') + locale.toString(when.date(), QLocale::ShortFormat) + QStringLiteral(" at ") +
           locale.toString(when.time(), QLocale::ShortFormat) + QStringLiteral("] ") + text;
}

bool appendErrorLog(const QString& path, const QString& message) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // Each line ends in CR LF; a short write counts as failure.
    const QByteArray line = errorLogLine(QDateTime::currentDateTime(), message).toUtf8() + "\r\n";
    return file.write(line) == line.size();
}

} // namespace cm
