#include "platform/files/safe_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cm {
namespace {

QString sysError(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

QByteArray enc(const QString& path)
{
    return QFile::encodeName(path);
}

// A hidden sibling name that no other file uses yet (checked by O_EXCL or
// link()/rename() failing with EEXIST at the caller).
QString siblingName(const QString& dir, const QString& name, const char* suffix)
{
    QString base = name;
    if (enc(base).size() > 180) // keep within NAME_MAX with our additions
        base = QStringLiteral("calamint");
    const QString tag = QString::number(QRandomGenerator::global()->generate(), 36);
    return dir + QStringLiteral("/.") + base + u'.' + tag + QLatin1String(suffix);
}

// Removes the file it names unless released: every early return cleans up.
struct ScopedPath {
    QString path;
    ~ScopedPath()
    {
        if (!path.isEmpty())
            ::unlink(enc(path).constData());
    }
    void release() { path.clear(); }
};

struct ScopedFd {
    int fd = -1;
    ~ScopedFd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

void syncFolder(const QString& dir)
{
    const int fd = ::open(enc(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // durability only; the save already succeeded
        ::close(fd);
    }
}

bool existsNoFollow(const QString& path, struct stat* st)
{
    return ::lstat(enc(path).constData(), st) == 0;
}

} // namespace

QString resolveSaveTarget(const QString& path)
{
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

SafeSaveStatus safeSaveDetailed(const QString& path,
                                const std::function<bool(QIODevice& out)>& writeContent,
                                const SafeSaveOptions& options, QString* error)
{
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

    // 1. The new content, complete and on disk, under a temporary name.
    ScopedPath temp;
    ScopedFd fd;
    for (int attempt = 0; attempt < 100 && fd.fd < 0; ++attempt) {
        const QString candidate = siblingName(dir, targetInfo.fileName(), ".tmp");
        fd.fd = ::open(enc(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                       exists ? 0600 : 0666);
        if (fd.fd >= 0)
            temp.path = candidate;
        else if (errno != EEXIST)
            break;
    }
    if (fd.fd < 0)
        return fail(SafeSaveStatus::WriteFailed,
                    QStringLiteral("Unable to create a temporary file in ") + dir + QStringLiteral(": ") + sysError(errno));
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
            return fail(SafeSaveStatus::WriteFailed,
                        QStringLiteral("Unable to keep the permissions of ") + target + QStringLiteral(": ") + sysError(errno));
    }
    if (::fsync(fd.fd) != 0)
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
                return fail(SafeSaveStatus::BackupFailed,
                            QStringLiteral("Unable to replace the backup ") + backup + QStringLiteral(": ") + sysError(errno));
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
    return SafeSaveStatus::Ok;
}

bool safeSave(const QString& path, const std::function<bool(QIODevice& out)>& writeContent,
              const SafeSaveOptions& options, QString* error)
{
    return safeSaveDetailed(path, writeContent, options, error) == SafeSaveStatus::Ok;
}

} // namespace cm
