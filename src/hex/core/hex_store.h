#pragma once
// The hex editor's data: a private temporary file (owner-only, in the
// system temp folder), so files of any size open without being read into
// memory. All offsets are 64-bit; moves stream through bounded buffers.
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

class QTemporaryFile;

namespace cm {

class HexStore {
public:
    HexStore();
    ~HexStore();
    HexStore(const HexStore&) = delete;
    HexStore& operator=(const HexStore&) = delete;

    // Drops the data: the temporary file is truncated and closed.
    void close();
    bool isOpen() const { return m_fd >= 0; }
    qint64 size() const { return m_size; }
    int handle() const { return m_fd; }

    // Replaces the data with a copy of the file. On failure the old data stays.
    bool loadFrom(const QString& path, QString* error);

    // Exact reads and writes inside the data; a write may not pass the end.
    bool read(qint64 pos, char* buf, qint64 n, QString* error = nullptr) const;
    QByteArray read(qint64 pos, qint64 n, QString* error = nullptr) const;
    bool write(qint64 pos, const char* data, qint64 n, QString* error = nullptr);
    // One byte through the view cache (painting reads row by row).
    uchar byteAt(qint64 pos) const;

    // Opens a gap of n bytes at pos (contents undefined until written).
    bool insertGap(qint64 pos, qint64 n, QString* error = nullptr);
    bool insert(qint64 pos, const QByteArray& bytes, QString* error = nullptr);
    bool remove(qint64 pos, qint64 n, QString* error = nullptr);
    bool resize(qint64 n, QString* error = nullptr);

    // Writes the whole data to out; holes stay holes when out is a file.
    bool writeTo(QIODevice& out, QString* error) const;

    void invalidateCache() const { m_cacheStart = -1; }

private:
    bool ensureOpen(QString* error);
    std::unique_ptr<QTemporaryFile> makeTemp(QString* error) const;

    std::unique_ptr<QTemporaryFile> m_file;
    int m_fd = -1;
    qint64 m_size = 0;
    mutable QByteArray m_cache;
    mutable qint64 m_cacheStart = -1;
};

// Creates an owner-only temporary file in the system temp folder.
std::unique_ptr<QTemporaryFile> createHexTempFile(QString* error);

} // namespace cm
