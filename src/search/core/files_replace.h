#pragma once
// Replace in files: one file's replacement on its text (its encoding, line
// breaks and final break kept byte for byte), and the run over a folder tree
// producing the Results lines. Only text files are touched; a file is
// written, through safe save, only when something changed.
#include "search/core/files_search.h"

#include <QSet>

namespace cm {

struct ReplaceHit {
    qint64 index = 0;
    quint64 count = 0; // replacements made in the line
    QString newText;
};

struct FileReplacement {
    std::vector<ReplaceHit> lines;
    quint64 replacements = 0;
    QByteArray newBytes;   // the file's new content in its own encoding
    bool encodable = true; // false: the replacement has no image in the file's encoding
};

// Replaces in a file's bytes; nullopt when they are not text.
std::optional<FileReplacement> replaceInBytes(const QByteArray& bytes, const FilesMatcher& matcher);

struct ReplaceInFilesRequest {
    FilesSearchOptions options;
    QString directory;
    QString mask = QStringLiteral("*.*");
    bool subDirs = true;
    // Normalized paths of open documents with unsaved changes: left alone.
    QSet<QString> openModified;
    bool skipIgnored = false;
    // Writing waits on the disk (each file is synced): more threads than
    // cores keep the cores busy meanwhile.
    int threads = qMin(4 * defaultSearchThreads(), 32);
};

struct ReplaceRunResult {
    FilesRunTotals totals;
    QStringList changedFiles;
};

// Appends every line of the run, the totals included (also when cancelled).
ReplaceRunResult runReplaceInFiles(const ReplaceInFilesRequest& request, const FilesRunSink& sink);

} // namespace cm
