#pragma once
// Runs a find or replace in files on the long-operation runner behind the
// "Please Wait" window: lines reach the Results window in batches, the strip
// above it names the file being searched.
#include "search/core/files_search.h"

#include <functional>

class QWidget;

namespace cm {

class ResultsDock;

// Returns false when the work failed (errorText says why); a cancelled run
// has still written what it found and its totals.
bool runFilesOperation(ResultsDock& dock, QWidget* parent, const std::function<void(const FilesRunSink&)>& work,
                       QString* errorText);

} // namespace cm
