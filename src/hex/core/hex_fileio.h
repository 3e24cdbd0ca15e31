#pragma once
// Low-level file copies for the hex store: 64-bit offsets, bounded buffers,
// and holes kept as holes so sparse images stay cheap.
#include <QString>
#include <QtGlobal>

namespace cm::hexio {

// Size of the buffers every streaming loop uses.
constexpr qint64 kChunk = qint64(1) << 20;

QString errnoText(int err);

// True for an existing regular file (symbolic links followed).
bool isRegularPath(const QString& path, qint64* size = nullptr);

// Copies len bytes (or up to end of file when len < 0) from inFd at inPos to
// outFd at outPos. Holes in the source are skipped when destZeroed says the
// destination range already reads as zeros (a fresh file); otherwise they
// are punched or written as zeros. *copied gets the bytes covered, which is
// less than len only when the source ended early.
class WriteBehind;
bool copyRange(int inFd, qint64 inPos, int outFd, qint64 outPos, qint64 len, bool destZeroed, qint64* copied,
               QString* error, WriteBehind* writeBehind = nullptr);

// For a file written front to back and synced at the end: starts the disk
// write of every few megabytes as soon as they are written, so the final
// sync finds little left and dirty pages never pile up.
class WriteBehind {
public:
    WriteBehind(int fd, qint64 start) : m_fd(fd), m_started(start) {}
    // Everything before end has been written.
    void writtenUpTo(qint64 end);

private:
    int m_fd;
    qint64 m_started;
};

// Reads or writes exactly n bytes at pos.
bool readAt(int fd, qint64 pos, char* buf, qint64 n, QString* error);
bool writeAt(int fd, qint64 pos, const char* buf, qint64 n, QString* error);

// Makes [pos, pos + n) read as zeros (hole punched where the file system can).
bool zeroRange(int fd, qint64 pos, qint64 n, QString* error);

} // namespace cm::hexio
