#pragma once
// What the command line asks for: options, and the files to open, as a
// Linux user expects (each argument one file, `--` ends the options).
#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <functional>

namespace cm {

struct CommandLine {
    enum class Action { Open, Help, Version, UsageError };
    Action action = Action::Open;
    // Absolute names in the order given; the last one ends up active.
    QStringList files;
    // Arguments whose bytes are not UTF-8: they cannot be carried through
    // opening and saving, so they are refused rather than guessed at.
    QByteArrayList invalidNames;
    // The argument that made a usage error.
    QString offending;
};

// arguments: the raw argv bytes without the program name. exists tells
// whether a path names something (a seam for tests). When several
// arguments were given, none exists and their join with blanks does, that
// one name is opened: an unquoted path with blanks still works.
CommandLine parseCommandLine(const QByteArrayList& arguments, const QString& workingDirectory,
                             const std::function<bool(const QString&)>& exists);

QString usageText();

} // namespace cm
