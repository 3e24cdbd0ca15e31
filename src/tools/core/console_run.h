#pragma once
// Runs the user's console command line through /bin/sh -c with standard
// input empty and standard error dropped, feeding its output to a line
// assembler as it comes. Blocking: meant for a worker thread. A cancel
// request terminates the command, then kills it if it does not end.
#include "tools/core/console_lines.h"

#include <functional>

namespace cm {

struct ConsoleRunResult {
    bool started = false;
    bool cancelled = false;
    int exitCode = -1;
    QString error; // why it did not start
    QStringList lines;
};

ConsoleRunResult runConsoleCommand(const QString& commandLine, const QString& workingDir,
                                   const std::function<bool()>& cancelled,
                                   const std::function<void(const QStringList&)>& onLines = {});

} // namespace cm
