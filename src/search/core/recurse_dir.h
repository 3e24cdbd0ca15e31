#pragma once
// The folder walker of find and replace in files: regular files only, in
// name order, symbolic links never followed, every subfolder entered (the
// mask applies to file names). Optionally it leaves out what a repository
// ignores, as git would: .gitignore files (inside a repository, from its
// top folder down) and .git/info/exclude, and every hidden entry.
#include "search/core/ignore_rules.h"

#include <QString>

#include <atomic>
#include <functional>
#include <vector>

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
    // Leaves out hidden entries (names starting with ".") and what the
    // .gitignore files and .git/info/exclude of a repository list.
    bool skipIgnored = false;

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
    struct Ignore {
        QByteArray base; // the folder the file's patterns are relative to
        IgnoreFile file;
    };
    void scan(const QByteArray& dir);
    void loadIgnoreFile(const QByteArray& base, const QByteArray& path);
    void loadParentRules(const QByteArray& dir);
    bool ignored(const QByteArray& path, const QByteArray& name, bool isDir) const;

    std::atomic<bool> m_aborted{false};
    std::vector<Ignore> m_ignores; // innermost last
    bool m_inRepository = false;
};

} // namespace cm
