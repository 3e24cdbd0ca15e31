#pragma once
// Path rules shared by every feature that names files on disk.
#include <QString>

namespace cm {

// True when both name the same path once made absolute and clean; the
// comparison is case-sensitive, as the file system is.
bool samePath(const QString& a, const QString& b);

// The absolute, clean form samePath() compares.
QString normalizedPath(const QString& path);

// The backup extension in its stored ".EXT" form: leading dots are dropped
// and a dot put in front; an empty value or one containing "/" (or NUL)
// falls back to ".BAK".
QString normalizeBackupExtension(const QString& extension);

// The file's last extension including its dot ("" when it has none). A
// leading dot belongs to the name: ".bashrc" has no extension.
QString fileExtension(const QString& path);

// The backup name: the last extension of the file name (never of a folder)
// replaced by the backup extension, or the extension appended when the name
// has none. "my.dir/README" gives "my.dir/README.BAK", "notes.txt" gives
// "notes.BAK".
QString backupFileName(const QString& path, const QString& extension);

// False when the file already carries the backup extension (compared without
// regard to case): a.bak is never backed up to a.BAK.
bool backupAllowed(const QString& path, const QString& extension);

} // namespace cm
