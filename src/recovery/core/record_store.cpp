/*
 * Keeps lock files and record names per instance in the Recovery folder, and hands out the records
 * of owners whose lock can be taken. RecordStore::open makes the folder user-only and takes a
 * fresh owner lock. newRecordPath names records under that owner. claimOrphans collects owners
 * from lock files and record names, tries each lock, and wraps each won owner's records in an
 * OrphanRecords that holds that lock until released or destroyed.
 */
#include "recovery/core/record_store.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace cm::journal {
namespace {

const QString kLockSuffix = QStringLiteral(".lock");
const QString kRecordSuffix = QStringLiteral(".cmj");

// An exclusive lock on folder/owner.lock, made when missing; -1 when held
// by a live process (or not possible).
int tryLock(const QString& folder, const QString& owner) {
    const QByteArray name = QFile::encodeName(folder + QLatin1Char('/') + owner + kLockSuffix);
    // O_CREAT makes the lock file when it is missing, O_NOFOLLOW refuses a link in its place, and
    // O_CLOEXEC keeps programs started from here from inheriting the descriptor.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    // Non-blocking, so a lock held elsewhere fails at once instead of waiting; the lock lasts
    // until fd is closed.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QString ownerOfRecord(const QString& fileName) {
    // "<pid>-<random>-<n>.cmj" or its compaction leftover "....cmj.new".
    const qsizetype dash = fileName.lastIndexOf(QLatin1Char('-'));
    return dash > 0 ? fileName.left(dash) : QString();
}

} // namespace

OrphanRecords::OrphanRecords(QString folder, QString owner, int lockFd, QStringList records)
    : m_folder(std::move(folder)), m_owner(std::move(owner)), m_lockFd(lockFd), m_records(std::move(records)) {}

OrphanRecords::~OrphanRecords() {
    // Closing without deleting the lock file leaves any remaining records claimable by a later
    // instance.
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

void OrphanRecords::discard(const QString& record) {
    QFile::remove(record);
    m_records.removeAll(record);
}

void OrphanRecords::release() {
    if (!m_records.isEmpty() || m_lockFd < 0)
        return;
    // Leftovers of an interrupted compaction go with the owner.
    const QDir dir(m_folder);
    for (const QString& name : dir.entryList({m_owner + QStringLiteral("-*")}, QDir::Files))
        QFile::remove(dir.filePath(name));
    // The lock file is deleted while the lock is still held, and only then is the descriptor
    // closed.
    QFile::remove(dir.filePath(m_owner + kLockSuffix));
    ::close(m_lockFd);
    m_lockFd = -1;
}

RecordStore::RecordStore(QString folder) : m_folder(std::move(folder)) {}

RecordStore::~RecordStore() {
    if (m_lockFd >= 0) {
        QFile::remove(m_folder + QLatin1Char('/') + m_owner + kLockSuffix);
        ::close(m_lockFd);
    }
}

bool RecordStore::open(QString* error) {
    if (!QDir().mkpath(m_folder) || ::chmod(QFile::encodeName(m_folder).constData(), S_IRWXU) != 0) {
        if (error)
            *error = m_folder + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Up to 8 owner names are tried, drawing again when that name's lock is already held. For
    // example, pid 4242 and random 0x1f give "4242-0000001f".
    for (int attempt = 0; attempt < 8 && m_lockFd < 0; ++attempt) {
        m_owner = QStringLiteral("%1-%2")
                      .arg(::getpid())
                      .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
        m_lockFd = tryLock(m_folder, m_owner);
    }
    if (m_lockFd < 0 && error)
        *error = m_folder + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    return m_lockFd >= 0;
}

QString RecordStore::newRecordPath() {
    // The pre-increment numbers records from 1, one more per call: "<folder>/<owner>-1.cmj", then
    // "-2.cmj".
    return QStringLiteral("%1/%2-%3%4").arg(m_folder, m_owner).arg(++m_next).arg(kRecordSuffix);
}

std::vector<std::unique_ptr<OrphanRecords>> RecordStore::claimOrphans() {
    std::vector<std::unique_ptr<OrphanRecords>> result;
    const QDir dir(m_folder);
    QSet<QString> owners;
    for (const QString& name : dir.entryList({QStringLiteral("*") + kLockSuffix}, QDir::Files))
        owners.insert(name.chopped(kLockSuffix.size()));
    const QStringList recordMasks{QStringLiteral("*") + kRecordSuffix,
                                  QStringLiteral("*") + kRecordSuffix + QStringLiteral(".new")};
    // Records whose lock file is gone still name their owner, so they are found too; tryLock then
    // creates the lock file anew.
    for (const QString& name : dir.entryList(recordMasks, QDir::Files)) {
        const QString owner = ownerOfRecord(name);
        if (!owner.isEmpty())
            owners.insert(owner);
    }
    // This instance's own records are never claimed.
    owners.remove(m_owner);
    QStringList sorted = owners.values();
    sorted.sort();
    for (const QString& owner : sorted) {
        const int fd = tryLock(m_folder, owner);
        if (fd < 0)
            continue;
        QStringList records;
        // Only ".cmj" files are listed. An owner with nothing but ".cmj.new" leftovers gets an
        // empty list and is released at once, which deletes them.
        for (const QString& name :
             dir.entryList({owner + QStringLiteral("-*") + kRecordSuffix}, QDir::Files, QDir::Name))
            records << dir.filePath(name);
        auto orphans = std::make_unique<OrphanRecords>(m_folder, owner, fd, records);
        if (records.isEmpty())
            orphans->release();
        else
            result.push_back(std::move(orphans));
    }
    return result;
}

} // namespace cm::journal
