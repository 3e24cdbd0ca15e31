#pragma once
// The hex editor's data: a private copy of the loaded file and an
// append-only file of added bytes (both owner-only, in the system temp
// folder), addressed through a piece table. Files of any size open without
// being read into memory; no edit moves data, and a save streams the spans
// once. Neither file is ever changed in place, so a span list taken for
// undo stays valid until the next load or close.
#include "hex/core/hex_pieces.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>
#include <vector>

class QTemporaryFile;

namespace cm {

class HexStore {
public:
    HexStore();
    ~HexStore();
    HexStore(const HexStore&) = delete;
    HexStore& operator=(const HexStore&) = delete;

    // Drops the data: both temporary files are truncated and closed.
    void close();
    qint64 size() const { return m_pieces.size(); }
    int pieceCount() const { return m_pieces.pieceCount(); }
    qint64 addedBytes() const { return m_addSize; }

    // Replaces the data with a copy of the file. On failure the old data stays.
    bool loadFrom(const QString& path, QString* error);

    // Exact reads inside the data.
    bool read(qint64 pos, char* buf, qint64 n, QString* error = nullptr) const;
    QByteArray read(qint64 pos, qint64 n, QString* error = nullptr) const;
    // One byte through the view cache (painting reads row by row).
    uchar byteAt(qint64 pos) const;

    // Edits; a failed one (disk full) changes nothing.
    bool write(qint64 pos, const char* data, qint64 n, QString* error = nullptr); // overwrite
    bool insert(qint64 pos, const QByteArray& bytes, QString* error = nullptr);
    bool remove(qint64 pos, qint64 n, QString* error = nullptr);
    bool resize(qint64 n, QString* error = nullptr); // grows with zeros

    // The span-level interface undo and bulk rewrites use.
    HexPieceList pieces(qint64 pos, qint64 n) const { return m_pieces.slice(pos, n); }
    void replacePieces(qint64 pos, qint64 n, const HexPieceList& with);
    // Appends data to the added-bytes file and its span to into.
    bool addBytes(const char* data, qint64 n, HexPieceList* into, QString* error);

    // Frees the disk blocks of both files that neither the data nor any
    // list in pinned (the undo history) refers to.
    void reclaim(const std::vector<const HexPieceList*>& pinned);
    // Disk space the two files take (blocks allocated).
    qint64 diskUsage() const;

    // Writes the whole data to out; holes stay holes when out is a fresh file.
    bool writeTo(QIODevice& out, QString* error) const;

    void invalidateCache() const { m_cacheStart = -1; }

private:
    bool readPiece(const HexPiece& p, char* buf, QString* error) const;
    bool ensureAdded(QString* error);

    std::unique_ptr<QTemporaryFile> m_base;  // the loaded file's copy
    std::unique_ptr<QTemporaryFile> m_added; // bytes typed, pasted, converted
    int m_baseFd = -1;
    int m_addFd = -1;
    qint64 m_addSize = 0;
    HexPieceTable m_pieces;
    mutable QByteArray m_cache;
    mutable qint64 m_cacheStart = -1;
};

// Creates an owner-only temporary file in the system temp folder.
std::unique_ptr<QTemporaryFile> createHexTempFile(QString* error);

} // namespace cm
