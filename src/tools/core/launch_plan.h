#pragma once
// What starting a program, document or folder means here: the checks made
// before anything starts, with the designed error texts, and the argument
// vector to start (never a shell).
#include <QString>
#include <QStringList>

namespace cm {

struct LaunchPlan {
    QString error;   // set: nothing starts, show this
    QString program; // an executable, or the desktop's opener
    QStringList arguments;
    QString workingDir; // empty: the program's own
};

// command: a program (found on PATH when it has no "/"), a document or a
// folder; parameters are split like a shell would, each argument with its
// placeholders expanded for fileName (empty: no document).
LaunchPlan planLaunch(const QString& command, const QString& parameters, const QString& workingDir,
                      const QString& fileName);

// The error text for a program that could not be started.
QString launchFailedText();

} // namespace cm
