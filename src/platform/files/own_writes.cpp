/*
 * Keeps a process-wide hash from normalized path to the file's size and modification time, guarded
 * by one mutex. noteOwnWrite() stores the stamp after a write; isOwnWrite() compares the file's
 * current stamp with the stored one.
 */
#include "platform/files/own_writes.h"

#include "platform/files/file_paths.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace cm {

namespace {

struct Stamp {
    qint64 size = -1;
    qint64 mtimeMs = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp stampOf(const QString& path) {
    const QFileInfo info(path);
    // A missing path or one that is not a regular file gives size -1.
    if (!info.isFile())
        return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

// A bounded record: a long replace over thousands of files must not grow it without end.
constexpr qsizetype kMaxEntries = 4096;

QMutex g_mutex;
QHash<QString, Stamp> g_writes;

} // namespace

void noteOwnWrite(const QString& path) {
    const QString key = normalizedPath(path);
    // The file is read outside the lock, so a slow file system never holds up other threads.
    const Stamp stamp = stampOf(key);
    QMutexLocker lock(&g_mutex);
    // At the cap, whichever entry the hash yields first is dropped to make room for a new key; a
    // key already present is just overwritten.
    if (g_writes.size() >= kMaxEntries && !g_writes.contains(key))
        g_writes.erase(g_writes.begin());
    g_writes.insert(key, stamp);
}

bool isOwnWrite(const QString& path) {
    const QString key = normalizedPath(path);
    const Stamp now = stampOf(key);
    // A file that is gone or no longer a regular file never counts as the program's own write.
    if (now.size < 0)
        return false;
    QMutexLocker lock(&g_mutex);
    const auto it = g_writes.constFind(key);
    return it != g_writes.cend() && *it == now;
}

} // namespace cm
