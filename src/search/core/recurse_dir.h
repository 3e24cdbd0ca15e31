#pragma once
// The folder walker of find and replace in files: regular files only, in
// name order, symbolic links never followed, every subfolder entered (the
// mask applies to file names).
#include <QString>

#include <atomic>
#include <functional>

namespace cm {

// True when name matches the mask: "*" and "?" wildcards, letters compared
// without regard to case, "*.*" matches every name (with or without a dot)
// and a trailing ".*" also matches a name without an extension. An empty
// mask matches everything.
bool matchesFileMask(const QString& name, const QString& mask);

class RecurseDir {
public:
    QString directory;
    QString mask = QStringLiteral("*.*");
    bool recurseSubDirs = true;

    std::function<void(const QString& directory)> onDirFound;
    std::function<void(const QString& fileName)> onFileFound;
    std::function<void()> onEnd;

    // Walks directory, raising the events; false when the walk was aborted.
    bool execute();

    // Stops the walk before the next entry; may be set from another thread.
    void abort() { m_aborted.store(true, std::memory_order_relaxed); }
    bool aborted() const { return m_aborted.load(std::memory_order_relaxed); }
    void clearAbort() { m_aborted.store(false, std::memory_order_relaxed); }

private:
    void scan(const QByteArray& dir);
    std::atomic<bool> m_aborted{false};
};

} // namespace cm
