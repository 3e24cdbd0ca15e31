#include "hex/core/hex_store.h"

#include "hex/core/hex_fileio.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace cm {
namespace {
constexpr qint64 kCacheSize = 65536;

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}
} // namespace

std::unique_ptr<QTemporaryFile> createHexTempFile(QString* error)
{
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/calamint-XXXXXX.hex"));
    // QTemporaryFile creates the file 0600: other users cannot read the data.
    if (!file->open()) {
        setError(error, QStringLiteral("Unable to create a temporary file in ") + QDir::tempPath()
                            + QStringLiteral(": ") + file->errorString());
        return nullptr;
    }
    return file;
}

HexStore::HexStore() = default;
HexStore::~HexStore() = default;

std::unique_ptr<QTemporaryFile> HexStore::makeTemp(QString* error) const
{
    return createHexTempFile(error);
}

void HexStore::close()
{
    if (m_file) {
        if (m_fd >= 0 && ::ftruncate(m_fd, 0) != 0) {
            // the file is removed with the object anyway
        }
        m_file.reset();
    }
    m_fd = -1;
    m_size = 0;
    invalidateCache();
}

bool HexStore::ensureOpen(QString* error)
{
    if (m_fd >= 0)
        return true;
    m_file = makeTemp(error);
    if (!m_file)
        return false;
    m_fd = m_file->handle();
    m_size = 0;
    invalidateCache();
    return true;
}

bool HexStore::loadFrom(const QString& path, QString* error)
{
    qint64 size = 0;
    if (!hexio::isRegularPath(path, &size)) {
        setError(error, QStringLiteral("The file \"") + path + QStringLiteral("\" does not exist or is not a regular file."));
        return false;
    }
    const int in = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        setError(error, QStringLiteral("Unable to read \"") + path + QStringLiteral("\": ") + hexio::errnoText(errno));
        return false;
    }
    auto temp = makeTemp(error);
    if (!temp) {
        ::close(in);
        return false;
    }
    const int out = temp->handle();
    qint64 copied = 0;
    QString why;
    const bool ok = hexio::copyRange(in, 0, out, 0, -1, true, &copied, &why);
    ::close(in);
    // A trailing hole is not written: set the length explicitly.
    if (!ok || ::ftruncate(out, copied) != 0) {
        setError(error, QStringLiteral("Unable to read \"") + path + QStringLiteral("\": ")
                            + (ok ? hexio::errnoText(errno) : why));
        return false;
    }
    close();
    m_file = std::move(temp);
    m_fd = out;
    m_size = copied;
    return true;
}

bool HexStore::read(qint64 pos, char* buf, qint64 n, QString* error) const
{
    if (pos < 0 || n < 0 || pos + n > m_size) {
        setError(error, QStringLiteral("Read outside the data"));
        return false;
    }
    return n == 0 || hexio::readAt(m_fd, pos, buf, n, error);
}

QByteArray HexStore::read(qint64 pos, qint64 n, QString* error) const
{
    QByteArray out;
    if (n <= 0)
        return out;
    out.resize(n);
    if (!read(pos, out.data(), n, error))
        return {};
    return out;
}

bool HexStore::write(qint64 pos, const char* data, qint64 n, QString* error)
{
    if (pos < 0 || n < 0 || pos + n > m_size) {
        setError(error, QStringLiteral("Write outside the data"));
        return false;
    }
    if (n == 0)
        return true;
    if (!hexio::writeAt(m_fd, pos, data, n, error)) {
        invalidateCache();
        return false;
    }
    if (m_cacheStart >= 0) {
        // Keep the painted window in step without rereading it.
        const qint64 a = qMax(pos, m_cacheStart), b = qMin(pos + n, m_cacheStart + qint64(m_cache.size()));
        if (a < b)
            std::copy(data + (a - pos), data + (b - pos), m_cache.data() + (a - m_cacheStart));
    }
    return true;
}

uchar HexStore::byteAt(qint64 pos) const
{
    if (pos < 0 || pos >= m_size)
        return 0;
    if (m_cacheStart < 0 || pos < m_cacheStart || pos >= m_cacheStart + m_cache.size()) {
        const qint64 start = qMax<qint64>(0, pos - kCacheSize / 2);
        const qint64 n = qMin(kCacheSize, m_size - start);
        m_cache.resize(n);
        if (!hexio::readAt(m_fd, start, m_cache.data(), n, nullptr)) {
            m_cacheStart = -1;
            return 0;
        }
        m_cacheStart = start;
    }
    return uchar(m_cache.at(pos - m_cacheStart));
}

bool HexStore::resize(qint64 n, QString* error)
{
    if (n < 0)
        return false;
    if (!ensureOpen(error))
        return false;
    if (::ftruncate(m_fd, n) != 0) {
        setError(error, QStringLiteral("Unable to resize the temporary data: ") + hexio::errnoText(errno));
        return false;
    }
    m_size = n;
    invalidateCache();
    return true;
}

bool HexStore::insertGap(qint64 pos, qint64 n, QString* error)
{
    if (pos < 0 || pos > m_size || n < 0) {
        setError(error, QStringLiteral("Insert outside the data"));
        return false;
    }
    if (n == 0)
        return true;
    const qint64 oldSize = m_size;
    if (!resize(oldSize + n, error))
        return false;
    // Reserve the room first, so a full disk fails before anything moved.
    if (::fallocate(m_fd, FALLOC_FL_KEEP_SIZE, oldSize, n) != 0 && errno == ENOSPC) {
        setError(error, QStringLiteral("Not enough room for the temporary data: ") + hexio::errnoText(ENOSPC));
        resize(oldSize);
        return false;
    }
    return hexio::moveRange(m_fd, pos, pos + n, oldSize - pos, error);
}

bool HexStore::insert(qint64 pos, const QByteArray& bytes, QString* error)
{
    return insertGap(pos, bytes.size(), error) && write(pos, bytes.constData(), bytes.size(), error);
}

bool HexStore::remove(qint64 pos, qint64 n, QString* error)
{
    if (pos < 0 || n < 0 || pos + n > m_size) {
        setError(error, QStringLiteral("Delete outside the data"));
        return false;
    }
    if (n == 0)
        return true;
    invalidateCache();
    return hexio::moveRange(m_fd, pos + n, pos, m_size - pos - n, error) && resize(m_size - n, error);
}

bool HexStore::writeTo(QIODevice& out, QString* error) const
{
    if (m_size == 0)
        return true;
    auto* file = qobject_cast<QFileDevice*>(&out);
    if (file && file->handle() >= 0 && file->flush()) {
        const qint64 start = file->pos();
        qint64 copied = 0;
        if (!hexio::copyRange(m_fd, 0, file->handle(), start, m_size, true, &copied, error))
            return false;
        if (copied != m_size) {
            setError(error, QStringLiteral("The temporary data ended unexpectedly"));
            return false;
        }
        // A trailing hole is not written: give the file its length.
        if (::ftruncate(file->handle(), start + m_size) != 0) {
            setError(error, QStringLiteral("Write failed: ") + hexio::errnoText(errno));
            return false;
        }
        return file->seek(start + m_size);
    }
    QByteArray buf;
    for (qint64 pos = 0; pos < m_size;) {
        const qint64 n = qMin(hexio::kChunk, m_size - pos);
        buf.resize(n);
        if (!read(pos, buf.data(), n, error))
            return false;
        if (out.write(buf) != n) {
            setError(error, out.errorString());
            return false;
        }
        pos += n;
    }
    return true;
}

} // namespace cm
