#include "platform/files/regular_file.h"

#include "platform/files/page_memory.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

namespace cm {
namespace {

QString systemError(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

bool isRegularFile(const QString& path) {
    return regularFileSize(path) >= 0;
}

qint64 regularFileSize(const QString& path) {
    if (path.isEmpty())
        return -1;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return qint64(st.st_size);
}

namespace {

template <class Sink>
ReadStatus readInto(const QString& path, Sink* out, QString* error, qint64 maxBytes) {
    out->empty();
    if (path.isEmpty())
        return ReadStatus::Missing;
    // O_NONBLOCK keeps the open itself from waiting on a FIFO; the type is
    // checked on the open descriptor so a swap after a stat() cannot fool us.
    Fd f;
    f.fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (f.fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR)
            return ReadStatus::Missing;
        if (error)
            *error = systemError(err);
        struct stat st;
        if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
            return ReadStatus::Missing;
        return ReadStatus::Failed;
    }
    struct stat st;
    if (::fstat(f.fd, &st) != 0) {
        if (error)
            *error = systemError(errno);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(st.st_mode))
        return ReadStatus::Missing;
    ::fcntl(f.fd, F_SETFL, ::fcntl(f.fd, F_GETFL) & ~O_NONBLOCK);

    qint64 want = qint64(st.st_size);
    if (maxBytes >= 0 && want > maxBytes)
        want = maxBytes;
    // The size may change under us: one spare byte tells whether the file
    // grew after fstat without a second pass over a large buffer.
    const bool probe = maxBytes < 0 || want < maxBytes;
    qint64 got = 0;
    try {
        out->resize(want + (probe ? 1 : 0));
        for (;;) {
            if (got == out->size()) {
                if (maxBytes >= 0 && got >= maxBytes)
                    break;
                qint64 extra = qMax<qint64>(65536, got / 2);
                if (maxBytes >= 0)
                    extra = qMin(extra, maxBytes - got);
                out->resize(got + extra);
            }
            const size_t asked = size_t(out->size() - got);
            const ssize_t n = ::read(f.fd, out->data() + got, asked);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                if (error)
                    *error = systemError(errno);
                out->clear();
                return ReadStatus::Failed;
            }
            if (n == 0)
                break;
            got += n;
            // A regular file reads short only at its end: no second call to learn it.
            if (size_t(n) < asked)
                break;
        }
    } catch (const std::bad_alloc&) {
        out->clear();
        if (error)
            *error = QStringLiteral("Not enough memory to read the file");
        return ReadStatus::Failed;
    }
    out->resize(got);
    return ReadStatus::Ok;
}

// The bytes in a QByteArray. Emptied but not freed: a caller reading many
// files reuses one buffer.
struct ByteArraySink {
    QByteArray* bytes;
    void empty() { bytes->truncate(0); }
    qint64 size() const { return bytes->size(); }
    char* data() { return bytes->data(); }
    void resize(qint64 n) {
        const qint64 old = bytes->size();
        bytes->resize(qsizetype(n));
        if (n > old)
            prefaultPages(bytes->data() + old, size_t(n - old));
    }
    void clear() { bytes->clear(); }
};

// The bytes in a PageBuffer: grown (rarely: the file grew) by a copy.
struct PageSink {
    PageBuffer* pages;
    std::size_t* length;
    void empty() { *length = 0; }
    qint64 size() const { return qint64(*length); }
    char* data() { return pages->data(); }
    void resize(qint64 n) {
        if (size_t(n) > pages->size()) {
            PageBuffer bigger{size_t(n)};
            if (*length)
                std::memcpy(bigger.data(), pages->data(), *length);
            *pages = std::move(bigger);
        }
        *length = size_t(n);
    }
    void clear() {
        *pages = PageBuffer();
        *length = 0;
    }
};

} // namespace

ReadStatus readRegularFile(const QString& path, QByteArray* out, QString* error, qint64 maxBytes) {
    ByteArraySink sink{out};
    return readInto(path, &sink, error, maxBytes);
}

ReadStatus readRegularFile(const QString& path, PageBuffer* out, std::size_t* length, QString* error) {
    PageSink sink{out, length};
    return readInto(path, &sink, error, -1);
}

} // namespace cm
