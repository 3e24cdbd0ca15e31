#pragma once
// Benchmark driver: each task prints one line
//   TASK: seconds=<wall> peak_mib=<peak memory> key=value...
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <string>

namespace bench {

using TaskFn = std::function<int(const QStringList& args)>;

struct TaskInfo {
    QString usage;
    TaskFn run;
    bool gui = true; // needs a QApplication
};

std::map<QString, TaskInfo>& registry();

struct Registrar {
    Registrar(const char* name, const char* usage, TaskFn fn, bool gui = true);
};

// Peak resident memory of this process so far, in MiB.
double peakMiB();

// User plus system CPU time of this process so far: on a shared machine
// the fair figure beside a peer's (wall time includes waiting for a core).
double processCpuSeconds();

// Prints the task's result line (with process_cpu_seconds); extra is
// "key=value key=value".
void report(const QString& task, double seconds, const QString& extra = {});

} // namespace bench

#define CM_BENCH_CONCAT2(a, b) a##b
#define CM_BENCH_CONCAT(a, b) CM_BENCH_CONCAT2(a, b)
// CM_BENCH_TASK("open", "FILE", [](const QStringList& args) { ...; return 0; });
#define CM_BENCH_TASK(name, usage, fn) static bench::Registrar CM_BENCH_CONCAT(cmBenchTask_, __LINE__)(name, usage, fn)
// An engine-only task: runs without any application object, so the process
// pays no GUI start-up.
#define CM_BENCH_CORE_TASK(name, usage, fn) \
    static bench::Registrar CM_BENCH_CONCAT(cmBenchTask_, __LINE__)(name, usage, fn, false)
