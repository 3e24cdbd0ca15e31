#pragma once
// The Recovery folder in the data folder (user-only). Each running
// instance holds an exclusive lock on its own "<owner>.lock" for its
// lifetime and names its records "<owner>-<n>.cmj"; a record whose owner's
// lock can be taken belongs to a process that is gone. The kernel drops the
// lock when a process dies, however it dies, so a live instance's records
// are never taken and a reused process id fools nothing.
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace cm::journal {

// Records left by one instance that is gone. While this object lives we
// hold that instance's lock, so no other instance claims them too.
class OrphanRecords {
public:
    OrphanRecords(QString folder, QString owner, int lockFd, QStringList records);
    ~OrphanRecords();
    OrphanRecords(const OrphanRecords&) = delete;
    OrphanRecords& operator=(const OrphanRecords&) = delete;

    QString owner() const { return m_owner; }
    QStringList records() const { return m_records; }
    // Deletes one record (recovered or discarded).
    void discard(const QString& record);
    // Deletes the lock once no record remains.
    void release();

private:
    QString m_folder, m_owner;
    int m_lockFd = -1;
    QStringList m_records;
};

class RecordStore {
public:
    // folder: the Recovery folder; made (0700) when missing.
    explicit RecordStore(QString folder);
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // Takes this instance's own lock; false when the folder is unusable.
    bool open(QString* error = nullptr);
    bool isOpen() const { return m_lockFd >= 0; }
    QString folder() const { return m_folder; }
    QString owner() const { return m_owner; }
    // A fresh record name of this instance.
    QString newRecordPath();
    // Records of every instance that is no longer running.
    std::vector<std::unique_ptr<OrphanRecords>> claimOrphans();

private:
    QString m_folder, m_owner;
    int m_lockFd = -1;
    int m_next = 0;
};

} // namespace cm::journal
