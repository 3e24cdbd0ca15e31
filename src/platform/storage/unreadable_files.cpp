/*
 * Keeps a process-wide, mutex-guarded set of paths that failed to read, keyed by normalizedPath so
 * that different spellings of one file match. It also keeps a queue of "path: reason" notices.
 * Each path is queued once. Taking the notices empties the queue, but the path stays in the set.
 */
#include "platform/storage/unreadable_files.h"

#include "platform/files/file_paths.h"

#include <QMutex>
#include <QSet>

namespace cm {

namespace {
struct Registry {
    QMutex mutex;
    QSet<QString> paths;
    QStringList pending;
};

Registry& registry() {
    static Registry r;
    return r;
}
} // namespace

void noteUnreadableFile(const QString& path, const QString& reason) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const QString key = normalizedPath(path);
    // A second failure on the same path adds no notice, even after the notices were taken.
    if (r.paths.contains(key))
        return;
    r.paths.insert(key);
    r.pending << key + QStringLiteral(": ") + reason;
}

bool isUnreadableFile(const QString& path) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    return r.paths.contains(normalizedPath(path));
}

QStringList takeUnreadableFileNotices() {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    return std::exchange(r.pending, {});
}

} // namespace cm
