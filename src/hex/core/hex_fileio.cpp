/*
 * Implements the low-level POSIX file helpers: positioned reads and writes that move exactly n
 * bytes and retry on EINTR, zeroing a range by punching a hole with written zeros as the fallback,
 * and a range copy that keeps holes. copyRange walks the source extent by extent with extentEnd.
 * It hands data extents to copyData, which tries copy_file_range and switches to a pread/writeAt
 * loop with a kChunk buffer when the kernel refuses. Holes are zeroed only when the destination is
 * not already zero. After each chunk copyData reports the written end to WriteBehind, which starts
 * asynchronous writeback in batches of eight chunks. Errors become "what: strerror" text through
 * fail.
 */
#include "hex/core/hex_fileio.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <memory>

namespace cm::hexio {
namespace {

// Sets *error, when given, to a label plus the errno text and returns false, so callers can write
// "return fail(...)".
bool fail(QString* error, const QString& what, int err) {
    if (error)
        *error = what + QStringLiteral(": ") + errnoText(err);
    return false;
}

// End of the data extent or hole that starts at pos (file size at most).
qint64 extentEnd(int fd, qint64 pos, qint64 end, bool* data) {
    // SEEK_DATA returns pos itself when pos lies in data, a later offset when pos lies in a hole,
    // and fails with ENXIO when no data follows pos.
    off_t next = ::lseek(fd, pos, SEEK_DATA);
    if (next < 0) {
        // ENXIO: the rest of the file up to end is a hole, or pos is at or after the end of the
        // file.
        if (errno == ENXIO) {
            *data = false;
            return end;
        }
        *data = true; // no hole support: treat all as data
        return end;
    }
    // A hole comes first. Example: pos 0 with data starting at 4096 gives a hole [0, 4096),
    // clipped to end.
    if (next > pos) {
        *data = false;
        return qMin<qint64>(next, end);
    }
    *data = true;
    // pos is in data; SEEK_HOLE finds where that data extent stops (the end of the file counts as
    // a hole).
    off_t hole = ::lseek(fd, pos, SEEK_HOLE);
    // A failed or non-advancing answer gives no usable bound, so everything up to end is treated
    // as data.
    if (hole < 0 || hole <= pos)
        return end;
    return qMin<qint64>(hole, end);
}

// On return, *done counts the bytes really copied. A true result with *done < n means the source
// ended early; false is returned only on a hard error.
bool copyData(int inFd, qint64 inPos, int outFd, qint64 outPos, qint64 n, qint64* done, QString* error,
              WriteBehind* writeBehind) {
    *done = 0;
    bool kernelCopy = true;
    std::unique_ptr<char[]> buf;
    while (*done < n) {
        // Kernel copies ask for up to 16 chunks (16 MiB) at once; the buffered path below uses one
        // chunk at a time.
        const qint64 want = qMin(n - *done, kChunk * 16);
        if (kernelCopy) {
            // Fresh offset copies on each pass are built from *done, so a retry or partial copy
            // resumes at the right place.
            loff_t in = inPos + *done, out = outPos + *done;
            const ssize_t r = ::copy_file_range(inFd, &in, outFd, &out, size_t(want), 0);
            if (r > 0) {
                *done += r;
                if (writeBehind)
                    writeBehind->writtenUpTo(outPos + *done);
                continue;
            }
            if (r == 0)
                return true; // source ended early
            if (errno == EINTR)
                continue;
            // These errnos mean copy_file_range cannot serve this pair of descriptors, so the copy
            // falls back to the buffered path; any other errno is fatal.
            if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != EBADF &&
                errno != ETXTBSY)
                return fail(error, QStringLiteral("Copy failed"), errno);
            // The switch lasts for the rest of this call, and this same pass falls through to the
            // buffered copy.
            kernelCopy = false;
        }
        // The buffer is allocated only when the fallback is actually needed.
        if (!buf)
            buf.reset(new char[kChunk]);
        const qint64 part = qMin(n - *done, kChunk);
        const ssize_t r = ::pread(inFd, buf.get(), size_t(part), inPos + *done);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return fail(error, QStringLiteral("Read failed"), errno);
        }
        if (r == 0)
            return true;
        if (!writeAt(outFd, outPos + *done, buf.get(), r, error))
            return false;
        *done += r;
        if (writeBehind)
            writeBehind->writtenUpTo(outPos + *done);
    }
    return true;
}

} // namespace

void WriteBehind::writtenUpTo(qint64 end) {
    // kBatch is 8 MiB. Example: m_started 0 and end 5 MiB returns at once; end 9 MiB starts
    // writeback of [0, 9 MiB).
    constexpr qint64 kBatch = kChunk * 8; // large requests keep the disk streaming
    if (end - m_started < kBatch)
        return;
    // Asynchronous; a failure shows up in the final sync.
    ::sync_file_range(m_fd, m_started, end - m_started, SYNC_FILE_RANGE_WRITE);
    // The next batch starts where this one ended, so every byte is handed to sync_file_range once.
    m_started = end;
}

QString errnoText(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

bool isRegularPath(const QString& path, qint64* size) {
    struct stat st;
    // stat follows symbolic links; an empty path is rejected before stat is called.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (size)
        *size = st.st_size;
    return true;
}

// Loops because pread may return fewer bytes than asked. Unlike copyData, reaching the end of the
// file before n bytes is an error here.
bool readAt(int fd, qint64 pos, char* buf, qint64 n, QString* error) {
    qint64 done = 0;
    while (done < n) {
        const ssize_t r = ::pread(fd, buf + done, size_t(n - done), pos + done);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return fail(error, QStringLiteral("Read failed"), errno);
        if (r == 0) {
            if (error)
                *error = QStringLiteral("The data ended unexpectedly");
            return false;
        }
        done += r;
    }
    return true;
}

bool writeAt(int fd, qint64 pos, const char* buf, qint64 n, QString* error) {
    qint64 done = 0;
    while (done < n) {
        const ssize_t r = ::pwrite(fd, buf + done, size_t(n - done), pos + done);
        if (r < 0 && errno == EINTR)
            continue;
        // A write of zero bytes is reported as ENOSPC, so the loop cannot spin forever.
        if (r <= 0)
            return fail(error, QStringLiteral("Write failed"), r < 0 ? errno : ENOSPC);
        done += r;
    }
    return true;
}

bool zeroRange(int fd, qint64 pos, qint64 n, QString* error) {
    if (n <= 0)
        return true;
    // KEEP_SIZE leaves the file length as it is. Where punching is refused, zeros are written
    // chunk by chunk instead.
    if (::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, pos, n) == 0)
        return true;
    // The trailing () value-initialises the buffer, so it holds zeros.
    std::unique_ptr<char[]> zeros(new char[kChunk]());
    for (qint64 done = 0; done < n;) {
        const qint64 part = qMin(n - done, kChunk);
        if (!writeAt(fd, pos + done, zeros.get(), part, error))
            return false;
        done += part;
    }
    return true;
}

// Copies extent by extent. *copied is updated after each extent, and end is clamped to the
// source's current size, so a len past the end copies only what exists.
bool copyRange(int inFd, qint64 inPos, int outFd, qint64 outPos, qint64 len, bool destZeroed, qint64* copied,
               QString* error, WriteBehind* writeBehind) {
    *copied = 0;
    struct stat st;
    if (::fstat(inFd, &st) != 0)
        return fail(error, QStringLiteral("Read failed"), errno);
    qint64 end = st.st_size;
    // A negative len means up to the end of the file. Example: size 10 MiB, inPos 2 MiB, len 3 MiB
    // gives end 5 MiB.
    if (len >= 0)
        end = qMin(end, inPos + len);
    qint64 pos = inPos;
    while (pos < end) {
        bool data = true;
        const qint64 stop = extentEnd(inFd, pos, end, &data);
        if (data) {
            const qint64 want = stop - pos;
            qint64 done = 0;
            // The destination offset keeps the same distance from outPos as pos has from inPos.
            if (!copyData(inFd, pos, outFd, outPos + (pos - inPos), want, &done, error, writeBehind))
                return false;
            pos += done;
            *copied = pos - inPos;
            if (done < want)
                break; // the source shrank while we read it
        } else {
            // With destZeroed the hole is skipped, and the destination range is left unwritten.
            if (!destZeroed && !zeroRange(outFd, outPos + (pos - inPos), stop - pos, error))
                return false;
            pos = stop;
            *copied = pos - inPos;
        }
    }
    return true;
}

} // namespace cm::hexio
