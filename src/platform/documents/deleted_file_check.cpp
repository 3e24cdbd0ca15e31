/*
 * Asks about named documents whose file is no longer regular and requests a close for each one the
 * user does not keep. m_running refuses a nested call, and the Reset guard clears it on every exit
 * from run.
 */
#include "platform/documents/deleted_file_check.h"

#include "platform/files/regular_file.h"

namespace cm {

bool DeletedFileCheck::run(const QList<OpenDocumentRef>& documents,
                           const std::function<bool(const QString& fileName)>& keepOpen,
                           const std::function<void(int index)>& requestClose) {
    if (m_running)
        return false;
    m_running = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_running};
    // Going from last to first means closing index i never shifts the indices of documents still
    // to be asked.
    for (qsizetype i = documents.size() - 1; i >= 0; --i) {
        const OpenDocumentRef& doc = documents.at(i);
        if (doc.isUntitled || isRegularFile(doc.fileName))
            continue;
        if (!keepOpen(doc.fileName))
            requestClose(int(i));
    }
    return true;
}

} // namespace cm
