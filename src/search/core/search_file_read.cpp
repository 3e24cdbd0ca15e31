#include "search/core/search_file_read.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace cm {

bool readSearchedFile(const QString& path, QByteArray* out) {
    out->resize(0);
    // O_NONBLOCK only matters for the open of a FIFO or device; reads of a
    // regular file ignore it, so it need not be cleared afterwards.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // One spare byte shows whether the file grew since fstat without another read.
    qint64 got = 0;
    if (ok) {
        out->resize(qint64(st.st_size) + 1);
        for (;;) {
            if (got == out->size())
                out->resize(got + qMax<qint64>(65536, got / 2));
            const size_t asked = size_t(out->size() - got);
            const ssize_t n = ::read(fd, out->data() + got, asked);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            got += n;
            if (size_t(n) < asked)
                break; // a regular file reads short only at its end
        }
    }
    ::close(fd);
    out->resize(ok ? got : 0);
    return ok;
}

} // namespace cm
