/*
 * Holds the hex data as two temporary files with a piece table over them. The base file is a
 * private copy of the loaded file; every write and insert appends its bytes to the added file, and
 * spans pointing at them then go into the table. Reads walk the table and fetch each span from its
 * file, or fill zeros. byteAt serves painting from a 64 KiB window that edits either invalidate
 * or, for overwrites, patch in place. reclaim punches holes where no span in the table or in
 * caller-pinned lists still points, and writeTo streams the data out, with kernel copies and kept
 * holes when the target has a descriptor.
 */
#include "hex/core/hex_store.h"

#include "hex/core/hex_fileio.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

namespace cm {
namespace {
// Window size in bytes for byteAt.
constexpr qint64 kCacheSize = 65536;

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}
} // namespace

std::unique_ptr<QTemporaryFile> createHexTempFile(QString* error) {
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/calamint-XXXXXX.hex"));
    // QTemporaryFile creates the file 0600: other users cannot read the data.
    if (!file->open()) {
        // On failure the caller gets nullptr, with the reason in *error.
        setError(error, QStringLiteral("Unable to create a temporary file in ") + QDir::tempPath() +
                            QStringLiteral(": ") + file->errorString());
        return nullptr;
    }
    return file;
}

HexStore::HexStore() = default;
HexStore::~HexStore() = default;

// Leaves the object reusable: both descriptors are marked -1, and the pieces, the added-file size
// and the cache are reset.
void HexStore::close() {
    // Truncated first: the data leaves the disk even if removal is delayed.
    for (int fd : {m_baseFd, m_addFd})
        if (fd >= 0 && ::ftruncate(fd, 0) != 0) {
            // the file is removed with the object anyway
        }
    m_base.reset();
    m_added.reset();
    // The descriptors belong to the QTemporaryFile objects, which are released by reset rather
    // than by ::close.
    m_baseFd = m_addFd = -1;
    m_addSize = 0;
    m_pieces.clear();
    invalidateCache();
}

bool HexStore::ensureAdded(QString* error) {
    // The added file is created only when the first added bytes arrive.
    if (m_addFd >= 0)
        return true;
    m_added = createHexTempFile(error);
    if (!m_added)
        return false;
    m_addFd = m_added->handle();
    m_addSize = 0;
    return true;
}

bool HexStore::loadFrom(const QString& path, QString* error) {
    qint64 size = 0;
    // The size from stat is not used for the copy; copyRange reads up to the file's current end.
    if (!hexio::isRegularPath(path, &size)) {
        setError(error,
                 QStringLiteral("The file \"") + path + QStringLiteral("\" does not exist or is not a regular file."));
        return false;
    }
    const int in = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        setError(error, QStringLiteral("Unable to read \"") + path + QStringLiteral("\": ") + hexio::errnoText(errno));
        return false;
    }
    auto temp = createHexTempFile(error);
    if (!temp) {
        ::close(in);
        return false;
    }
    const int out = temp->handle();
    qint64 copied = 0;
    QString why;
    // destZeroed is true because a fresh temporary file reads as zeros, so source holes are simply
    // skipped.
    const bool ok = hexio::copyRange(in, 0, out, 0, -1, true, &copied, &why);
    ::close(in);
    // A trailing hole is not written: set the length explicitly.
    if (!ok || ::ftruncate(out, copied) != 0) {
        // When the copy succeeded, errno comes from ftruncate; otherwise the copy's own message is
        // used.
        setError(error, QStringLiteral("Unable to read \"") + path + QStringLiteral("\": ") +
                            (ok ? hexio::errnoText(errno) : why));
        return false;
    }
    // The old data is dropped only after the new copy succeeded, so a failed load leaves the store
    // as it was.
    close();
    m_base = std::move(temp);
    m_baseFd = out;
    // One Base span covers the copy; an empty file leaves the table empty.
    if (copied > 0)
        m_pieces.replace(0, 0, {HexPiece{HexSource::Base, 0, copied}});
    return true;
}

bool HexStore::readPiece(const HexPiece& p, char* buf, QString* error) const {
    switch (p.source) {
    case HexSource::Base:
        return hexio::readAt(m_baseFd, p.offset, buf, p.length, error);
    case HexSource::Added:
        return hexio::readAt(m_addFd, p.offset, buf, p.length, error);
    case HexSource::Zeros:
        std::fill(buf, buf + p.length, '\0');
        return true;
    }
    return false;
}

bool HexStore::read(qint64 pos, char* buf, qint64 n, QString* error) const {
    // pos equal to size with n 0 is accepted and reads nothing.
    if (pos < 0 || n < 0 || pos + n > size()) {
        setError(error, QStringLiteral("Read outside the data"));
        return false;
    }
    return m_pieces.forEach(pos, n,
                            [&](const HexPiece& p, qint64 at) { return readPiece(p, buf + (at - pos), error); });
}

QByteArray HexStore::read(qint64 pos, qint64 n, QString* error) const {
    QByteArray out;
    if (n <= 0)
        return out;
    out.resize(n);
    // On failure the result is empty, like a zero-length read; only *error tells them apart.
    if (!read(pos, out.data(), n, error))
        return {};
    return out;
}

uchar HexStore::byteAt(qint64 pos) const {
    if (pos < 0 || pos >= size())
        return 0;
    // A miss reloads a window centred on pos. Example: pos 100000 loads [67232, 132768) when the
    // data is that long; near 0 the window starts at 0, and near the end it is shorter.
    if (m_cacheStart < 0 || pos < m_cacheStart || pos >= m_cacheStart + m_cache.size()) {
        const qint64 start = qMax<qint64>(0, pos - kCacheSize / 2);
        const qint64 n = qMin(kCacheSize, size() - start);
        m_cache.resize(n);
        if (!read(start, m_cache.data(), n, nullptr)) {
            m_cacheStart = -1;
            // After a failed load the cache is marked empty, so the next call tries again; 0 is
            // returned for the byte.
            return 0;
        }
        m_cacheStart = start;
    }
    return uchar(m_cache.at(pos - m_cacheStart));
}

bool HexStore::addBytes(const char* data, qint64 n, HexPieceList* into, QString* error) {
    if (n <= 0)
        return true;
    // Bytes always go at the end of the added file and are never overwritten, so spans held
    // elsewhere keep pointing at the right bytes.
    if (!ensureAdded(error) || !hexio::writeAt(m_addFd, m_addSize, data, n, error))
        return false;
    // Joins the previous added span of this list when the new bytes directly follow it.
    appendPiece(*into, HexPiece{HexSource::Added, m_addSize, n});
    m_addSize += n;
    return true;
}

void HexStore::replacePieces(qint64 pos, qint64 n, const HexPieceList& with) {
    m_pieces.replace(pos, n, with);
    invalidateCache();
}

bool HexStore::write(qint64 pos, const char* data, qint64 n, QString* error) {
    if (pos < 0 || n < 0 || pos + n > size()) {
        setError(error, QStringLiteral("Write outside the data"));
        return false;
    }
    HexPieceList added;
    if (n == 0)
        return true;
    if (!addBytes(data, n, &added, error))
        return false;
    // The size does not change, so the cache window keeps its offsets and is patched rather than
    // invalidated. Example: a cache at [1000, 66536) and a write at 990 of 20 bytes copies
    // data[10..20) to cache[0..10).
    m_pieces.replace(pos, n, added);
    if (m_cacheStart >= 0) {
        // Keep the painted window in step without rereading it.
        const qint64 a = qMax(pos, m_cacheStart), b = qMin(pos + n, m_cacheStart + qint64(m_cache.size()));
        if (a < b)
            std::copy(data + (a - pos), data + (b - pos), m_cache.data() + (a - m_cacheStart));
    }
    return true;
}

bool HexStore::insert(qint64 pos, const QByteArray& bytes, QString* error) {
    if (pos < 0 || pos > size()) {
        setError(error, QStringLiteral("Insert outside the data"));
        return false;
    }
    HexPieceList added;
    if (!addBytes(bytes.constData(), bytes.size(), &added, error))
        return false;
    // replacePieces invalidates the cache, because every later byte moves.
    replacePieces(pos, 0, added);
    return true;
}

bool HexStore::remove(qint64 pos, qint64 n, QString* error) {
    if (pos < 0 || n < 0 || pos + n > size()) {
        setError(error, QStringLiteral("Delete outside the data"));
        return false;
    }
    // Removed bytes stay in the files until reclaim frees them.
    replacePieces(pos, n, {});
    return true;
}

bool HexStore::resize(qint64 n, QString* error) {
    if (n < 0) {
        setError(error, QStringLiteral("Invalid size"));
        return false;
    }
    const qint64 old = size();
    if (n > old)
        replacePieces(old, 0, {HexPiece{HexSource::Zeros, 0, n - old}});
    else if (n < old)
        replacePieces(n, old - n, {});
    return true;
}

void HexStore::reclaim(const std::vector<const HexPieceList*>& pinned) {
    // Indexed by int(source): Base is 0 and Added is 1; note skips Zeros spans.
    std::vector<std::pair<qint64, qint64>> live[2]; // per file: [start, end) in use
    const auto note = [&](const HexPiece& p) {
        if (p.source != HexSource::Zeros)
            live[int(p.source)].emplace_back(p.offset, p.offset + p.length);
    };
    m_pieces.forEach(0, size(), [&](const HexPiece& p, qint64) {
        note(p);
        return true;
    });
    // Pinned lists are spans the caller still holds, whose bytes must survive.
    for (const HexPieceList* list : pinned)
        for (const HexPiece& p : *list)
            note(p);
    const int fds[2] = {m_baseFd, m_addFd};
    for (int s = 0; s < 2; ++s) {
        struct stat st;
        if (fds[s] < 0 || ::fstat(fds[s], &st) != 0)
            continue;
        std::sort(live[s].begin(), live[s].end());
        qint64 at = 0;
        // A sentinel at the file size makes the gap after the last live range get punched too.
        live[s].emplace_back(st.st_size, st.st_size);
        for (const auto& [from, to] : live[s]) {
            // Only space is at stake: a file system without hole punching keeps the blocks.
            if (from > at)
                (void)::fallocate(fds[s], FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, at, from - at);
            // qMax keeps at from moving back when a range lies inside an earlier one. Example:
            // [0,10), [5,8), [20,30) in a 40-byte file punches [10,20) and [30,40).
            at = qMax(at, to);
        }
    }
    invalidateCache();
}

qint64 HexStore::diskUsage() const {
    qint64 total = 0;
    for (int fd : {m_baseFd, m_addFd}) {
        struct stat st;
        if (fd >= 0 && ::fstat(fd, &st) == 0)
            total += qint64(st.st_blocks) * 512;
    }
    return total;
}

bool HexStore::writeTo(QIODevice& out, QString* error) const {
    const qint64 total = size();
    if (total == 0)
        return true;
    auto* file = qobject_cast<QFileDevice*>(&out);
    // The fast path needs a real descriptor. flush first pushes QFile's buffered bytes, so pos()
    // and the file's contents match before the raw writes.
    if (file && file->handle() >= 0 && file->flush()) {
        const int fd = file->handle();
        const qint64 start = file->pos();
        // Holes may be skipped only where the target reads as zeros: a file
        // written in place still holds its old bytes.
        struct stat st;
        // The target counts as fresh when nothing exists at or after start.
        const bool fresh = ::fstat(fd, &st) == 0 && st.st_size <= start;
        hexio::WriteBehind writeBehind(fd, start);
        const bool ok = m_pieces.forEach(0, total, [&](const HexPiece& p, qint64 at) {
            if (p.source == HexSource::Zeros)
                return fresh || hexio::zeroRange(fd, start + at, p.length, error);
            qint64 copied = 0;
            const int in = p.source == HexSource::Base ? m_baseFd : m_addFd;
            if (!hexio::copyRange(in, p.offset, fd, start + at, p.length, fresh, &copied, error, &writeBehind))
                return false;
            // A short copy means the temporary file holds fewer bytes than the span claims.
            if (copied != p.length) {
                setError(error, QStringLiteral("The temporary data ended unexpectedly"));
                return false;
            }
            return true;
        });
        if (!ok)
            return false;
        // A trailing hole is not written: give the file its length.
        if (::ftruncate(fd, start + total) != 0) {
            setError(error, QStringLiteral("Write failed: ") + hexio::errnoText(errno));
            return false;
        }
        // The raw writes bypassed QFileDevice, so its position is moved past the written data.
        return file->seek(start + total);
    }
    // Other devices get the data read and written one kChunk at a time through QIODevice.
    QByteArray buf;
    for (qint64 pos = 0; pos < total;) {
        const qint64 n = qMin(hexio::kChunk, total - pos);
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
