#pragma once
// What the command line names, for a first instance and for the handover
// to a running instance.
#include <QString>
#include <QStringList>

namespace cm {

// All arguments (program name excluded) joined with single blanks: a path
// with blanks opens even when not quoted.
QString joinArguments(const QStringList& arguments);

// The name a running instance must open for this command line: the joined
// arguments made absolute in the sender's working directory. Empty when
// there is nothing to open.
QString handoverFileName(const QStringList& arguments, const QString& workingDirectory);

} // namespace cm
