#pragma once
// Find in files: one file's matching lines, and the whole run over a folder
// tree, a set of texts (open documents) or a list of files (the project),
// producing the Results lines. Runs on a worker thread: the folder walk
// feeds the searching threads as it goes; lines come out in walk order.
#include "search/core/files_matcher.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace cm {

struct LineHit {
    qint64 index = 0;  // 0-based
    quint64 count = 0; // occurrences in the line
    QString text;
};

struct FileHits {
    std::vector<LineHit> lines;
    quint64 occurrences = 0;
};

// Searches text: UTF-8, or (with utf8 false, only for a plain ASCII search
// text) bytes in an unknown ASCII-compatible encoding whose matched lines
// are shown as UTF-8 when the whole text is valid UTF-8 and as ANSI otherwise.
FileHits findInText(const QByteArray& text, const FilesMatcher& matcher, bool utf8);

// Reads and searches one file; nullopt when it cannot be read or is binary.
std::optional<FileHits> findInFile(const QString& path, const FilesMatcher& matcher);

// The worker's view of the user interface; called on the run's own thread.
// status names each file once it has been searched.
struct FilesRunSink {
    std::function<void(const QStringList& lines)> append;
    std::function<void(const QString& fileName)> status;
    std::function<bool()> cancelled;
};

struct FilesRunTotals {
    quint64 matchedLines = 0;
    quint64 occurrences = 0;
};

// One searching thread per core.
int defaultSearchThreads();

struct FindInFilesRequest {
    enum class Source { Folder, Documents, Project };
    FilesSearchOptions options;
    Source source = Source::Folder;
    QString directory;
    QString mask = QStringLiteral("*.*");
    bool subDirs = true;
    // Documents: each open document's name and UTF-8 text, in window order.
    std::vector<std::pair<QString, QByteArray>> documents;
    // Project: the files as listed; nullopt when no project is open.
    std::optional<QStringList> projectFiles;
    // Folder: leave out what .gitignore files and .git/info/exclude list, and hidden entries.
    bool skipIgnored = false;
    int threads = defaultSearchThreads();
};

// Appends every line of the run, the totals included (also when cancelled).
FilesRunTotals runFindInFiles(const FindInFilesRequest& request, const FilesRunSink& sink);

} // namespace cm
