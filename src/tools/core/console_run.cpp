/*
 * Runs a shell command line in its own process group and blocks in a loop that waits up to 100 ms
 * for output. Each pass checks for cancellation and then feeds standard output into a
 * ConsoleLineAssembler. The whole line list goes to onLines whenever the line count has changed. A
 * cancel sends SIGTERM to the group, then SIGKILL if it has not ended within 2 seconds.
 */
#include "tools/core/console_run.h"

#include <QProcess>

#include <unistd.h>
#include <csignal>

namespace cm {

ConsoleRunResult runConsoleCommand(const QString& commandLine, const QString& workingDir,
                                   const std::function<bool()>& cancelled,
                                   const std::function<void(const QStringList&)>& onLines) {
    ConsoleRunResult result;
    QProcess process;
    process.setProgram(QStringLiteral("/bin/sh"));
    process.setArguments({QStringLiteral("-c"), commandLine});
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Its own process group, so a cancel reaches the command's children too.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(QIODevice::ReadOnly);
    // Gives up after 10 seconds with started left false and Qt's error text.
    if (!process.waitForStarted(10000)) {
        result.error = process.errorString();
        return result;
    }
    result.started = true;
    ConsoleLineAssembler lines;
    qsizetype reported = 0;
    auto take = [&] {
        const QByteArray chunk = process.readAllStandardOutput();
        if (chunk.isEmpty())
            return;
        lines.feed(chunk);
        // Only a change in line count triggers the callback. A CR overwrite of the last line keeps
        // the count, so it shows with the next new line or in the final result.
        if (onLines && lines.lines().size() != reported) {
            reported = lines.lines().size();
            onLines(lines.lines());
        }
    };
    while (process.state() != QProcess::NotRunning) {
        if (cancelled && cancelled()) {
            result.cancelled = true;
            // A negative pid signals the whole group that setpgid created.
            const pid_t group = pid_t(process.processId());
            ::kill(-group, SIGTERM);
            if (!process.waitForFinished(2000)) {
                ::kill(-group, SIGKILL);
                process.waitForFinished(2000);
            }
            break;
        }
        process.waitForReadyRead(100);
        take();
    }
    // Picks up output written between the last poll and the process ending.
    take();
    lines.finish();
    // A crash reports -1 instead of an exit code.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.lines = lines.lines();
    return result;
}

} // namespace cm
