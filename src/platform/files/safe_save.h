#pragma once
// The one way the program writes a file over an existing one: a temporary
// file in the target's folder, flushed and synced, then the backup, then an
// atomic rename into place. On any failure the old file and its old backup
// stay exactly as they were and the temporary file is removed.
#include "platform/files/file_paths.h"
#include "platform/files/regular_file.h"

#include <QIODevice>
#include <QString>

#include <functional>

namespace cm {

struct SafeSaveOptions {
    bool createBackup = false;
    QString backupExtension = QStringLiteral(".BAK");
};

// Where a save stopped; Ok when the new content is in place.
enum class SafeSaveStatus { Ok, NotRegular, WriteFailed, BackupFailed, ReplaceFailed };

// writeContent writes the whole new content into out; returning false (or a
// write error on out) abandons the save. A symbolic link is written through:
// its final target is replaced, the link stays. The old file's permissions
// (and owner, where allowed) carry over; a new file gets 0666 less the umask.
// The backup (when asked, the file exists and does not already carry the
// backup extension) is backupFileName() of the link's final target and holds
// the old content; an older backup is replaced only once the new file is in
// place. A file with more than one name, or one in a folder where no new
// file can be made, is written in place instead, so that every name sees the
// new text: the backup (a copy) or a safety copy holds the old content until
// the write is complete, and puts it back if the write fails. error
// (optional) says what failed, with the system's reason.
bool safeSave(const QString& path, const std::function<bool(QIODevice& out)>& writeContent,
              const SafeSaveOptions& options, QString* error);

// The same, telling which step failed: on BackupFailed nothing was written,
// so a caller may ask "save anyway?" and retry without a backup.
SafeSaveStatus safeSaveDetailed(const QString& path, const std::function<bool(QIODevice& out)>& writeContent,
                                const SafeSaveOptions& options, QString* error);

// Where the old content of a file written in place is kept until the write
// is complete, when its own folder takes no new files (the data folder).
void setSafetyCopyFolder(const QString& folder);

// The file a save to path replaces: path itself, or the final target of the
// symbolic link(s) it names (also when that target does not exist yet).
QString resolveSaveTarget(const QString& path);

} // namespace cm
