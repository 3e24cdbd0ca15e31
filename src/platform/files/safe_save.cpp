#include "platform/files/safe_save.h"

#include "platform/files/own_writes.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace cm {
namespace {

QString sysError(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

QByteArray enc(const QString& path) {
    return QFile::encodeName(path);
}

// A hidden sibling name that no other file uses yet (checked by O_EXCL or
// link()/rename() failing with EEXIST at the caller).
QString siblingName(const QString& dir, const QString& name, const char* suffix) {
    QString base = name;
    if (enc(base).size() > 180) // keep within NAME_MAX with our additions
        base = QStringLiteral("calamint");
    const QString tag = QString::number(QRandomGenerator::global()->generate(), 36);
    return dir + QStringLiteral("/.") + base + u'.' + tag + QLatin1String(suffix);
}

// Removes the file it names unless released: every early return cleans up.
struct ScopedPath {
    QString path;
    ~ScopedPath() {
        if (!path.isEmpty())
            ::unlink(enc(path).constData());
    }
    void release() { path.clear(); }
};

struct ScopedFd {
    int fd = -1;
    ~ScopedFd() {
        if (fd >= 0)
            ::close(fd);
    }
};

void syncFolder(const QString& dir) {
    const int fd = ::open(enc(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // durability only; the save already succeeded
        ::close(fd);
    }
}

bool existsNoFollow(const QString& path, struct stat* st);

// O_TMPFILE files get their name through /proc (linkat with AT_EMPTY_PATH
// needs a privilege); without /proc the temporary file is named from the start.
bool anonymousFilesUsable() {
    static const bool usable = ::access("/proc/self/fd", X_OK) == 0;
    return usable;
}

bool nameAnonymousFile(int fd, const QString& dir, const QString& name, QString* path) {
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = siblingName(dir, name, ".tmp");
        if (::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, enc(candidate).constData(), AT_SYMLINK_FOLLOW) == 0) {
            *path = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Temporary files of earlier saves of this file that a killed process left
// (ours only: our user, our naming, a minute old at least).
void removeStaleTemporaries(const QString& dir, const QString& name) {
    QString base = name;
    if (enc(base).size() > 180)
        base = QStringLiteral("calamint");
    const QString prefix = QStringLiteral(".") + base + u'.';
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const QString& entry : QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!entry.startsWith(prefix) || !entry.endsWith(QLatin1String(".tmp")))
            continue;
        const QStringView tag = QStringView(entry).sliced(prefix.size(), entry.size() - prefix.size() - 4);
        if (tag.isEmpty() || tag.size() > 8 ||
            !std::all_of(tag.begin(), tag.end(), [](QChar c) { return c.isDigit() || (c >= u'a' && c <= u'z'); }))
            continue;
        struct stat st;
        const QString path = dir + u'/' + entry;
        if (existsNoFollow(path, &st) && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1 &&
            now - qint64(st.st_mtime) >= 60)
            ::unlink(enc(path).constData());
    }
}

bool existsNoFollow(const QString& path, struct stat* st) {
    return ::lstat(enc(path).constData(), st) == 0;
}

QString& safetyFolder() {
    static QString folder;
    return folder;
}

// Writes bytes to a new file, synced: the copies that must survive a crash.
bool writeSynced(const QString& path, const QByteArray& bytes, int mode) {
    ScopedFd fd;
    fd.fd = ::open(enc(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd.fd < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += n;
    }
    return ::fsync(fd.fd) == 0;
}

bool overwrite(int fd, const QByteArray& bytes) {
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += n;
    }
    return ::ftruncate(fd, bytes.size()) == 0 && ::fsync(fd) == 0;
}

// Writes all of bytes at offset.
bool writeAllAt(int fd, const char* data, qint64 size, qint64 offset) {
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size_t(size - done), off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

// Space for size bytes in the open file, taken before any byte of it
// changes: a full disk or a quota then stops the save with the file whole.
bool reserveSpace(int fd, qint64 oldSize, const QByteArray& bytes) {
    const qint64 size = bytes.size();
    if (size <= oldSize)
        return true;
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) == 0)
        return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        return false;
    // No preallocation on this file system: the tail beyond the old end
    // first (the old bytes stay), cut again if it does not fit.
    if (writeAllAt(fd, bytes.constData() + oldSize, size - oldSize, oldSize) && ::fsync(fd) == 0)
        return true;
    const int err = errno;
    (void)::ftruncate(fd, off_t(oldSize));
    errno = err;
    return false;
}

// The backup of an in-place save, never written through a link: a fresh
// file under a new name renamed over the backup's name (which replaces a
// link rather than following it), or, in a folder that takes no new file,
// an existing backup of our own with no other name, opened without
// following links. A link of another user's stands where the backup goes:
// refused, so a planted link never gets the old text.
bool writeBackupNoFollow(const QString& backup, const QByteArray& oldBytes, bool folderWritable, mode_t mode,
                         QString* why) {
    struct stat bst;
    const bool backupExists = existsNoFollow(backup, &bst);
    if (backupExists && S_ISLNK(bst.st_mode) && bst.st_uid != ::geteuid()) {
        *why = QStringLiteral("it is a symbolic link of another user's");
        return false;
    }
    if (backupExists && S_ISDIR(bst.st_mode)) {
        *why = QStringLiteral("it is a folder");
        return false;
    }
    const QFileInfo info(backup);
    if (folderWritable) {
        ScopedPath fresh;
        for (int attempt = 0; attempt < 100 && fresh.path.isEmpty(); ++attempt) {
            const QString candidate = siblingName(info.absolutePath(), info.fileName(), ".tmp");
            if (writeSynced(candidate, oldBytes, int(mode)))
                fresh.path = candidate;
            else if (errno != EEXIST)
                break;
        }
        if (fresh.path.isEmpty() || ::rename(enc(fresh.path).constData(), enc(backup).constData()) != 0) {
            *why = sysError(errno);
            return false;
        }
        fresh.release();
        return true;
    }
    ScopedFd fd;
    fd.fd = ::open(enc(backup).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat opened;
    if (fd.fd < 0) {
        *why = errno == ELOOP ? QStringLiteral("it is a symbolic link") : sysError(errno);
        return false;
    }
    if (::fstat(fd.fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_nlink != 1 ||
        opened.st_uid != ::geteuid()) {
        *why = QStringLiteral("it is not a file of this user's alone");
        return false;
    }
    if (!overwrite(fd.fd, oldBytes)) {
        *why = sysError(errno);
        return false;
    }
    return true;
}

// The in-place write: the file keeps its inode, so other names of it see the
// new content. The new content is made whole first, the space for it is
// reserved and the old content is kept aside, synced, before a byte of the
// file changes; a failure puts the old content back. The file opened is
// the one checked (same inode, not a link put in its place since).
SafeSaveStatus saveInPlace(const QString& target, const struct stat& checked, bool folderWritable,
                           const std::function<bool(QIODevice& out)>& writeContent, const SafeSaveOptions& options,
                           QString* error) {
    auto fail = [error](SafeSaveStatus status, const QString& message) {
        if (error)
            *error = message;
        return status;
    };
    ScopedFd fd;
    fd.fd = ::open(enc(target).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    struct stat opened;
    if (fd.fd < 0 && errno == ELOOP)
        return fail(SafeSaveStatus::WriteFailed,
                    target + QStringLiteral(" was replaced by a symbolic link; it is not written through it"));
    if (fd.fd < 0)
        return fail(SafeSaveStatus::WriteFailed,
                    QStringLiteral("Unable to write ") + target + QStringLiteral(": ") + sysError(errno));
    if (::fstat(fd.fd, &opened) != 0 || opened.st_dev != checked.st_dev || opened.st_ino != checked.st_ino ||
        !S_ISREG(opened.st_mode))
        return fail(SafeSaveStatus::WriteFailed, target + QStringLiteral(" was replaced while it was being saved"));

    // The old content, from the file opened.
    QByteArray oldBytes(qsizetype(opened.st_size), Qt::Uninitialized);
    for (qint64 done = 0; done < oldBytes.size();) {
        const ssize_t n = ::pread(fd.fd, oldBytes.data() + done, size_t(oldBytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(SafeSaveStatus::WriteFailed, QStringLiteral("Unable to read ") + target + QStringLiteral(": ") +
                                                         (n < 0 ? sysError(errno) : QStringLiteral("it got shorter")));
        done += n;
    }

    // The new content, whole, before anything on disk changes.
    QByteArray newBytes;
    {
        QBuffer out(&newBytes);
        out.open(QIODevice::WriteOnly);
        if (!writeContent(out))
            return fail(SafeSaveStatus::WriteFailed, QStringLiteral("Unable to write ") + target +
                                                         QStringLiteral(": the content could not be made"));
    }

    const QFileInfo info(target);
    if (options.createBackup && backupAllowed(target, options.backupExtension)) {
        // A copy, not a second name: a link would change with the file.
        const QString backup = backupFileName(target, options.backupExtension);
        QString why;
        if (!writeBackupNoFollow(backup, oldBytes, folderWritable, opened.st_mode & 0666, &why))
            return fail(SafeSaveStatus::BackupFailed,
                        QStringLiteral("Unable to make the backup ") + backup + QStringLiteral(": ") + why);
    }
    ScopedPath safety;
    for (int attempt = 0; attempt < 100 && safety.path.isEmpty(); ++attempt) {
        const QString folder = folderWritable             ? info.absolutePath()
                               : safetyFolder().isEmpty() ? QDir::tempPath()
                                                          : safetyFolder();
        const QString candidate = siblingName(folder, info.fileName(), ".safe");
        if (writeSynced(candidate, oldBytes, 0600))
            safety.path = candidate;
        else if (errno != EEXIST)
            return fail(SafeSaveStatus::WriteFailed, QStringLiteral("Unable to keep a safety copy of ") + target +
                                                         QStringLiteral(": ") + sysError(errno));
    }
    if (!reserveSpace(fd.fd, oldBytes.size(), newBytes))
        return fail(SafeSaveStatus::WriteFailed, QStringLiteral("Unable to write ") + target + QStringLiteral(": ") +
                                                     sysError(errno) + QStringLiteral("; the file is unchanged"));

    QString why;
    if (!writeAllAt(fd.fd, newBytes.constData(), newBytes.size(), 0) || ::ftruncate(fd.fd, newBytes.size()) != 0 ||
        ::fsync(fd.fd) != 0)
        why = sysError(errno);
    if (why.isEmpty())
        return SafeSaveStatus::Ok; // synced: the safety copy goes
    if (overwrite(fd.fd, oldBytes))
        return fail(SafeSaveStatus::WriteFailed,
                    QStringLiteral("Unable to write ") + target + QStringLiteral(": ") + why);
    const QString kept = safety.path;
    safety.release(); // the only whole copy of the old content now
    return fail(SafeSaveStatus::WriteFailed, QStringLiteral("Unable to write ") + target + QStringLiteral(": ") + why +
                                                 QStringLiteral("; the previous content is kept in ") + kept);
}

} // namespace

void setSafetyCopyFolder(const QString& folder) {
    safetyFolder() = folder;
}

QString resolveSaveTarget(const QString& path) {
    QString p = normalizedPath(path);
    for (int depth = 0; depth < 40; ++depth) {
        const QFileInfo info(p);
        if (!info.isSymLink())
            return p;
        const QString next = info.symLinkTarget();
        if (next.isEmpty())
            return p;
        p = QDir::cleanPath(next);
    }
    return p;
}

namespace {

SafeSaveStatus saveSteps(const QString& path, const std::function<bool(QIODevice& out)>& writeContent,
                         const SafeSaveOptions& options, QString* error) {
    auto fail = [error](SafeSaveStatus status, const QString& message) {
        if (error)
            *error = message;
        return status;
    };
    if (path.isEmpty())
        return fail(SafeSaveStatus::WriteFailed, QStringLiteral("No file name given"));

    const QString target = resolveSaveTarget(path);
    const QFileInfo targetInfo(target);
    const QString dir = targetInfo.absolutePath();
    struct stat old;
    bool exists = false;
    if (::stat(enc(target).constData(), &old) == 0) {
        if (!S_ISREG(old.st_mode))
            return fail(SafeSaveStatus::NotRegular, target + QStringLiteral(" is not a regular file"));
        exists = true;
        // Replacing by rename would ignore the file's own write protection.
        if (::access(enc(target).constData(), W_OK) != 0)
            return fail(SafeSaveStatus::WriteFailed,
                        target + QStringLiteral(" is write-protected: ") + sysError(errno));
    } else if (errno != ENOENT) {
        return fail(SafeSaveStatus::WriteFailed, target + QStringLiteral(": ") + sysError(errno));
    }
    // Every name of a file with several must see the new text; a writable
    // file in a folder that takes no new files can still be saved.
    if (exists && old.st_nlink > 1)
        return saveInPlace(target, old, true, writeContent, options, error);
    if (exists && ::access(enc(dir).constData(), W_OK) != 0)
        return saveInPlace(target, old, false, writeContent, options, error);

    // 1. The new content, complete and on disk, under a temporary name.
    ScopedPath temp;
    ScopedFd fd;
    // A file without a name first: a crash while writing leaves nothing in
    // the user's folder. It gets its temporary name only once complete.
    const bool anonymous = anonymousFilesUsable();
    if (anonymous)
        fd.fd = ::open(enc(dir).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, exists ? 0600 : 0666);
    for (int attempt = 0; attempt < 100 && fd.fd < 0; ++attempt) {
        const QString candidate = siblingName(dir, targetInfo.fileName(), ".tmp");
        fd.fd = ::open(enc(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
        if (fd.fd >= 0)
            temp.path = candidate;
        else if (errno != EEXIST)
            break;
    }
    if (fd.fd < 0)
        return fail(SafeSaveStatus::WriteFailed, QStringLiteral("Unable to create a temporary file in ") + dir +
                                                     QStringLiteral(": ") + sysError(errno));
    {
        QFile out;
        if (!out.open(fd.fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            return fail(SafeSaveStatus::WriteFailed, out.errorString());
        const bool wrote = writeContent(out);
        const bool flushed = out.isOpen() ? out.flush() : true;
        if (out.error() != QFileDevice::NoError)
            return fail(SafeSaveStatus::WriteFailed,
                        QStringLiteral("Unable to write ") + target + QStringLiteral(": ") + out.errorString());
        if (!wrote || !flushed)
            return fail(SafeSaveStatus::WriteFailed, QStringLiteral("Unable to write ") + target);
    }
    if (exists) {
        // Owner first: a chown clears set-id bits that the chmod then restores.
        if (::fchown(fd.fd, old.st_uid, old.st_gid) != 0)
            (void)::fchown(fd.fd, uid_t(-1), old.st_gid); // not allowed to keep both: keep what we can
        if (::fchmod(fd.fd, old.st_mode & 07777) != 0)
            return fail(SafeSaveStatus::WriteFailed, QStringLiteral("Unable to keep the permissions of ") + target +
                                                         QStringLiteral(": ") + sysError(errno));
    }
    if (::fsync(fd.fd) != 0)
        return fail(SafeSaveStatus::WriteFailed,
                    QStringLiteral("Unable to write ") + target + QStringLiteral(": ") + sysError(errno));
    if (temp.path.isEmpty() && !nameAnonymousFile(fd.fd, dir, targetInfo.fileName(), &temp.path))
        return fail(SafeSaveStatus::WriteFailed,
                    QStringLiteral("Unable to write ") + target + QStringLiteral(": ") + sysError(errno));
    const int closed = ::close(fd.fd);
    fd.fd = -1;
    if (closed != 0)
        return fail(SafeSaveStatus::WriteFailed,
                    QStringLiteral("Unable to write ") + target + QStringLiteral(": ") + sysError(errno));

    // 2. The backup: a second name for the old file, put in place without
    //    ever leaving the backup name empty; the older backup is kept aside
    //    until the new file is in place.
    QString backup;
    ScopedPath oldBackupAside;
    bool oldBackupMoved = false; // moved by rename rather than linked
    if (options.createBackup && exists && backupAllowed(target, options.backupExtension)) {
        backup = backupFileName(target, options.backupExtension);
        struct stat bst;
        const bool backupExists = existsNoFollow(backup, &bst);
        if (backupExists && S_ISDIR(bst.st_mode))
            return fail(SafeSaveStatus::BackupFailed, backup + QStringLiteral(" is a folder"));

        ScopedPath newBackup;
        newBackup.path = siblingName(dir, targetInfo.fileName(), ".bak");
        if (::link(enc(target).constData(), enc(newBackup.path).constData()) != 0) {
            // No hard links here (some file systems): copy instead.
            QFile source(target);
            if (!source.copy(newBackup.path)) {
                const QString why = source.errorString();
                return fail(SafeSaveStatus::BackupFailed,
                            QStringLiteral("Unable to make the backup ") + backup + QStringLiteral(": ") + why);
            }
        }
        if (backupExists) {
            const QString aside = siblingName(dir, targetInfo.fileName(), ".old");
            if (::link(enc(backup).constData(), enc(aside).constData()) == 0) {
                oldBackupAside.path = aside;
            } else if (::rename(enc(backup).constData(), enc(aside).constData()) == 0) {
                oldBackupAside.path = aside;
                oldBackupMoved = true;
            } else {
                return fail(SafeSaveStatus::BackupFailed, QStringLiteral("Unable to replace the backup ") + backup +
                                                              QStringLiteral(": ") + sysError(errno));
            }
        }
        if (::rename(enc(newBackup.path).constData(), enc(backup).constData()) != 0) {
            const int err = errno;
            if (oldBackupMoved) {
                ::rename(enc(oldBackupAside.path).constData(), enc(backup).constData());
                oldBackupAside.release(); // never delete the only older copy
            }
            return fail(SafeSaveStatus::BackupFailed,
                        QStringLiteral("Unable to make the backup ") + backup + QStringLiteral(": ") + sysError(err));
        }
        newBackup.release();
    }

    // 3. The switch: atomic, so readers see the old or the new file whole.
    if (::rename(enc(temp.path).constData(), enc(target).constData()) != 0) {
        const int err = errno;
        if (!backup.isEmpty()) {
            if (!oldBackupAside.path.isEmpty()) {
                // Should this fail too, the older backup stays under its
                // hidden name rather than being deleted.
                ::rename(enc(oldBackupAside.path).constData(), enc(backup).constData());
                oldBackupAside.release();
            } else {
                ::unlink(enc(backup).constData());
            }
        }
        return fail(SafeSaveStatus::ReplaceFailed,
                    QStringLiteral("Unable to replace ") + target + QStringLiteral(": ") + sysError(err));
    }
    temp.release();
    syncFolder(dir);
    removeStaleTemporaries(dir, targetInfo.fileName());
    return SafeSaveStatus::Ok;
}

} // namespace

SafeSaveStatus safeSaveDetailed(const QString& path, const std::function<bool(QIODevice& out)>& writeContent,
                                const SafeSaveOptions& options, QString* error) {
    const SafeSaveStatus status = saveSteps(path, writeContent, options, error);
    if (status == SafeSaveStatus::Ok)
        noteOwnWrite(path);
    return status;
}

bool safeSave(const QString& path, const std::function<bool(QIODevice& out)>& writeContent,
              const SafeSaveOptions& options, QString* error) {
    return safeSaveDetailed(path, writeContent, options, error) == SafeSaveStatus::Ok;
}

} // namespace cm
