#include "recovery/core/file_identity.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace cm::journal {

BaseIdentity identifyFile(const QString& path) {
    BaseIdentity id;
    id.path = path;
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return id;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file))
        return id;
    id.size = info.size();
    id.mtimeMs = info.lastModified().toMSecsSinceEpoch();
    id.hash = hash.result();
    return id;
}

} // namespace cm::journal
