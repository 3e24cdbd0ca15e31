/*
 * Writes a record file through a raw descriptor. start creates the file and writes the magic, the
 * header and an optional snapshot, then syncs them. insert, remove, overwrite, copy and zeros only
 * buffer edits in m_pending, merging an edit into the previous one when it continues it. flush
 * encodes the buffer, ends it with a mark and appends it. compact replaces the file with a header
 * and a snapshot. Edits buffered before start are kept for the first flush unless start is given a
 * snapshot.
 */
#include "recovery/core/journal_writer.h"

#include <QFile>
#include <QThreadPool>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace cm::journal {
namespace {

// Any old file at path is removed first, so O_EXCL creates a fresh file readable only by its
// owner. A file that appears in between makes the open fail.
int openNew(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    ::unlink(name.constData());
    return ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

QString systemError(const QString& what) {
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

JournalWriter::~JournalWriter() {
    close(false);
}

// Loops over partial writes and retries after a signal. A write of zero bytes counts as failure,
// so the loop cannot spin.
bool JournalWriter::writeAll(int fd, QByteArrayView data, QString* error) {
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (error)
                *error = systemError(m_path);
            return false;
        }
        done += n;
    }
    return true;
}

bool JournalWriter::start(const QString& path, const Header& header, const QByteArray* snapshot, QString* error) {
    // Edits buffered before the record existed apply to the base (a
    // snapshot already holds them).
    std::vector<Pending> pending = snapshot ? std::vector<Pending>{} : std::move(m_pending);
    const qint64 pendingBytes = snapshot ? 0 : m_pendingBytes;
    close(false);
    m_pending = std::move(pending);
    m_pendingBytes = pendingBytes;
    m_path = path;
    m_header = header;
    m_fd = openNew(path);
    if (m_fd < 0) {
        if (error)
            *error = systemError(path);
        return false;
    }
    QByteArray head = kMagic.toByteArray() + encodeHeader(header);
    if (snapshot)
        head += encodeEntry(EntryType::Snapshot, *snapshot);
    // m_size follows the number of bytes written to the file.
    m_size = head.size();
    return writeAll(m_fd, head, error) && ::fdatasync(m_fd) == 0;
}

void JournalWriter::insert(qint64 position, QByteArrayView bytes) {
    m_pendingBytes += bytes.size();
    if (!m_pending.empty()) {
        Pending& last = m_pending.back();
        // Typing on at the end of the last insert: an Insert at 10 of "ab" followed by one at 12
        // of "c" becomes one Insert of "abc".
        if (last.type == EntryType::Insert && position == last.position + last.bytes.size()) {
            last.bytes.append(bytes);
            return;
        }
    }
    m_pending.push_back({EntryType::Insert, position, 0, bytes.toByteArray()});
}

void JournalWriter::remove(qint64 position, qint64 length) {
    if (!m_pending.empty()) {
        Pending& last = m_pending.back();
        // Delete at 5 of 1 twice gives Delete at 5 of 2. Delete at 5 of 1, then at 4 of 1, gives
        // Delete at 4 of 2.
        if (last.type == EntryType::Delete) {
            if (position == last.position) { // forward delete
                last.length += length;
                return;
            }
            if (position + length == last.position) { // backspace
                last.position = position;
                last.length += length;
                return;
            }
        }
        // Typing then rubbing out the end of what was just typed.
        if (last.type == EntryType::Insert && position >= last.position &&
            position + length == last.position + last.bytes.size()) {
            // Insert at 10 of "abc", then a removal at 12 of 1, leaves "ab". The removed byte no
            // longer counts as pending.
            last.bytes.truncate(position - last.position);
            m_pendingBytes -= length;
            if (last.bytes.isEmpty())
                m_pending.pop_back();
            return;
        }
    }
    m_pending.push_back({EntryType::Delete, position, length, {}});
}

void JournalWriter::overwrite(qint64 position, QByteArrayView bytes) {
    m_pendingBytes += bytes.size();
    if (!m_pending.empty()) {
        Pending& last = m_pending.back();
        // Typing over bytes in a row, or both digits of one byte.
        if (last.type == EntryType::Overwrite && position >= last.position &&
            position <= last.position + last.bytes.size()) {
            // Overwrite at 100 of "AB", then at 101 of "CD": at is 1 and over is 1, so the run
            // becomes "ACD" and pending bytes grow by 1 net. A write that starts just past the run
            // extends it.
            const qint64 at = position - last.position;
            const qint64 over = qMin<qint64>(bytes.size(), last.bytes.size() - at);
            last.bytes.replace(at, over, bytes);
            m_pendingBytes -= over;
            return;
        }
    }
    m_pending.push_back({EntryType::Overwrite, position, 0, bytes.toByteArray()});
}

void JournalWriter::copy(qint64 position, qint64 offset, qint64 length) {
    // Copy and Zeros carry no bytes, so m_pendingBytes is unchanged, and they are never merged.
    m_pending.push_back({EntryType::Copy, position, length, {}, offset});
}

void JournalWriter::zeros(qint64 position, qint64 length) {
    m_pending.push_back({EntryType::Zeros, position, length, {}});
}

bool JournalWriter::flush(qint64 lastEditMs, qint64 textLength, QString* error) {
    // Without an open file nothing is written and the buffer is kept.
    if (m_fd < 0)
        return false;
    QByteArray out;
    for (const Pending& p : m_pending) {
        switch (p.type) {
        case EntryType::Insert:
            out += encodeInsert(p.position, p.bytes);
            break;
        case EntryType::Overwrite:
            out += encodeOverwrite(p.position, p.bytes);
            break;
        case EntryType::Copy:
            out += encodeCopy(p.position, p.offset, p.length);
            break;
        case EntryType::Zeros:
            out += encodeZeros(p.position, p.length);
            break;
        default:
            // Delete is the only other type the buffer holds.
            out += encodeDelete(p.position, p.length);
            break;
        }
    }
    // A mark ends every flush, even an empty one, giving the reader a length to check and a point
    // to roll back to.
    out += encodeMark(lastEditMs, textLength);
    m_pending.clear();
    m_pendingBytes = 0;
    if (!writeAll(m_fd, out, error))
        return false;
    m_size += out.size();
    // Written is safe from a crash of this process; the sync for a crash of
    // the system runs on a worker, so a slow disk never stalls typing.
    const int fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (fd >= 0)
        QThreadPool::globalInstance()->start([fd] {
            ::fdatasync(fd);
            ::close(fd);
        });
    return true;
}

bool JournalWriter::compact(const QByteArray& snapshot, QString* error) {
    if (m_fd < 0)
        return false;
    // Written beside the record and renamed over it: a crash leaves either.
    const QString temp = m_path + QStringLiteral(".new");
    const int fd = openNew(temp);
    if (fd < 0) {
        if (error)
            *error = systemError(temp);
        return false;
    }
    const QByteArray data = kMagic.toByteArray() + encodeHeader(m_header) + encodeEntry(EntryType::Snapshot, snapshot);
    // The new file is synced before the rename, so the name never points to a file without its
    // data.
    if (!writeAll(fd, data, error) || ::fdatasync(fd) != 0 ||
        ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(m_path).constData()) != 0) {
        // writeAll already set the error if it failed; otherwise the sync or the rename did.
        if (error && error->isEmpty())
            *error = systemError(temp);
        ::close(fd);
        ::unlink(QFile::encodeName(temp).constData());
        return false;
    }
    ::close(m_fd);
    // The renamed file now stands at m_path, so its descriptor becomes the record's.
    m_fd = fd;
    m_size = data.size();
    // The snapshot must already hold any buffered edits, because they are dropped here.
    m_pending.clear();
    m_pendingBytes = 0;
    return true;
}

void JournalWriter::close(bool removeFile) {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    // The destructor calls close(false), so a record outlives its writer unless it is removed
    // here.
    if (removeFile && !m_path.isEmpty())
        ::unlink(QFile::encodeName(m_path).constData());
    m_pending.clear();
    m_pendingBytes = 0;
    m_size = 0;
}

} // namespace cm::journal
