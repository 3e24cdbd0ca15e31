#pragma once
// Appends a document's edits to its recovery record. Edits are buffered
// (neighbouring keystrokes merge into one entry) and reach the file only on
// flush(), so typing never waits for the disk.
#include "recovery/core/journal_format.h"

#include <QString>

#include <vector>

namespace cm::journal {

class JournalWriter {
public:
    JournalWriter() = default;
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // Starts a new record at path (user-only), with a snapshot of the text
    // when given. Drops any record this writer had open. Edits may be
    // buffered before the start; a snapshot replaces them.
    bool start(const QString& path, const Header& header, const QByteArray* snapshot, QString* error = nullptr);
    bool isOpen() const { return m_fd >= 0; }
    QString path() const { return m_path; }

    void insert(qint64 position, QByteArrayView bytes);
    void remove(qint64 position, qint64 length);
    // Hex records only: bytes put over as many, a run of the data the
    // record starts from (the base file or the snapshot), a run of zeros.
    void overwrite(qint64 position, QByteArrayView bytes);
    void copy(qint64 position, qint64 offset, qint64 length);
    void zeros(qint64 position, qint64 length);
    bool hasPending() const { return !m_pending.empty(); }
    // Bytes the buffered edits hold.
    qint64 pendingBytes() const { return m_pendingBytes; }

    // Writes the buffered edits and a mark (time of the last edit, text
    // length after the edits), and has the file synced in the background.
    bool flush(qint64 lastEditMs, qint64 textLength, QString* error = nullptr);
    // Bytes written to the record so far.
    qint64 recordSize() const { return m_size; }
    // Replaces the record by header + snapshot (the record outgrew the text).
    bool compact(const QByteArray& snapshot, QString* error = nullptr);

    // Closes the record; deletes it when asked.
    void close(bool removeFile);

private:
    bool writeAll(int fd, QByteArrayView data, QString* error);

    struct Pending {
        EntryType type;
        qint64 position;
        qint64 length; // Delete, Copy, Zeros
        QByteArray bytes;
        qint64 offset = 0; // Copy
    };
    int m_fd = -1;
    QString m_path;
    Header m_header;
    qint64 m_size = 0;
    std::vector<Pending> m_pending;
    qint64 m_pendingBytes = 0;
};

} // namespace cm::journal
