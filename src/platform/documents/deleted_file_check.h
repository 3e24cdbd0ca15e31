#pragma once
// The check, on each activation of the program, for open files that were
// deleted behind our back. The question box itself deactivates and
// reactivates the program, so the check guards against running inside
// itself.
#include "platform/documents/document_files.h"

#include <functional>

namespace cm {

class DeletedFileCheck {
public:
    // Asks keepOpen(fileName) (msg::fileNoLongerExists, Yes = keep) for every
    // document, last to first, that is named and no longer a regular file;
    // requestClose(index) follows each No. A call made while one is running
    // does nothing and returns false.
    bool run(const QList<OpenDocumentRef>& documents, const std::function<bool(const QString& fileName)>& keepOpen,
             const std::function<void(int index)>& requestClose);

    bool isRunning() const { return m_running; }

private:
    bool m_running = false;
};

} // namespace cm
