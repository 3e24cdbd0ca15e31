/*
 * Keeps a name-keyed table of benchmark tasks and formats their result lines. Static Registrar
 * objects in the task files fill the table before main runs, and the driver then looks tasks up by
 * name. report() appends to each line the process's peak resident memory, read from
 * /proc/self/status, and its user plus system CPU time from getrusage.
 */
#include "bench.h"

#include <sys/resource.h>
#include <QFile>
#include <cstdio>

namespace bench {

std::map<QString, TaskInfo>& registry() {
    // A function-local static is built on first use, so Registrar objects in other translation
    // units can register safely whatever order statics are initialised in.
    static std::map<QString, TaskInfo> tasks;
    return tasks;
}

Registrar::Registrar(const char* name, const char* usage, TaskFn fn, bool gui) {
    // A second task with the same name replaces the first.
    registry()[QString::fromUtf8(name)] = TaskInfo{QString::fromUtf8(usage), std::move(fn), gui};
}

double peakMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("VmHWM:")) {
            // A line such as "VmHWM:   12345 kB" yields the first token, 12345, which is 12.06
            // MiB; without the file or the line the result is 0.
            const QByteArray kib = line.mid(6).trimmed().split(' ').value(0);
            return kib.toDouble() / 1024.0;
        }
    }
    return 0;
}

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto sec = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return sec(usage.ru_utime) + sec(usage.ru_stime);
}

void report(const QString& task, double seconds, const QString& extra) {
    QString line = QStringLiteral("%1: seconds=%2 peak_mib=%3 process_cpu_seconds=%4")
                       .arg(task)
                       .arg(seconds, 0, 'f', 3)
                       .arg(peakMiB(), 0, 'f', 1)
                       .arg(processCpuSeconds(), 0, 'f', 3);
    if (!extra.isEmpty())
        line += QLatin1Char(' ') + extra;
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace bench
