/*
 * Identifies a file version by its size, modification time and the SHA-1 of its bytes.
 * identifyFile first stats the file, then hashFileAt reads and hashes it and stats it again,
 * rejecting a file that changed during the read.
 */
#include "recovery/core/file_identity.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace cm::journal {

BaseIdentity statFile(const QString& path) {
    BaseIdentity id;
    id.path = path;
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return id;
    id.size = info.size();
    id.mtimeMs = info.lastModified().toMSecsSinceEpoch();
    return id;
}

QByteArray hashFileAt(const BaseIdentity& known) {
    if (known.size < 0)
        return {};
    QFile file(known.path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file))
        return {};
    const BaseIdentity after = statFile(known.path);
    if (after.size != known.size || after.mtimeMs != known.mtimeMs)
        return {};
    return hash.result();
}

BaseIdentity identifyFile(const QString& path) {
    BaseIdentity id = statFile(path);
    id.hash = hashFileAt(id);
    // Even an empty file has a non-empty SHA-1, so an empty hash here means a failure.
    if (id.hash.isEmpty())
        id.size = -1;
    return id;
}

} // namespace cm::journal
