// Reading and writing ".clm" files on disk.
#include "macros/core/macro_file.h"

#include "platform/files/regular_file.h"
#include "platform/files/safe_save.h"

namespace cm {

bool loadMacroFile(const QString& path, MacroEvents* events, QString* error) {
    QByteArray data;
    // A missing file gets this message; other statuses leave error to readRegularFile.
    const ReadStatus status = readRegularFile(path, &data, error);
    if (status != ReadStatus::Ok) {
        if (status == ReadStatus::Missing && error)
            *error = QStringLiteral("File not found: %1").arg(path);
        return false;
    }
    *events = readMacroEvents(data).events;
    return true;
}

bool saveMacroFile(const QString& path, const MacroEvents& events, QString* error) {
    const QByteArray data = writeMacroEvents(events);
    // The writer reports success only when every byte was written.
    return safeSave(
        path, [&data](QIODevice& out) { return out.write(data) == data.size(); }, SafeSaveOptions{}, error);
}

} // namespace cm
