#pragma once
// Reads that accept regular files only: a folder, FIFO or device counts as
// missing, and opening never blocks (a FIFO with no writer would hang a plain
// open, /dev/zero would never end).
#include "platform/files/page_memory.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace cm {

// True for an existing regular file (symbolic links followed).
bool isRegularFile(const QString& path);

// The file's size, or -1 when it is not a regular file.
qint64 regularFileSize(const QString& path);

enum class ReadStatus { Ok, Missing, Failed };

// Reads up to maxBytes (all when negative) from the start of a regular file
// into out. Missing: absent or not a regular file. Failed: it exists but
// could not be opened or read (error says why). Sizes are 64-bit.
ReadStatus readRegularFile(const QString& path, QByteArray* out, QString* error = nullptr, qint64 maxBytes = -1);

// The whole file into a buffer of pages (for large inputs read at once):
// its bytes are out->data()[0, *length).
ReadStatus readRegularFile(const QString& path, PageBuffer* out, std::size_t* length, QString* error = nullptr);

} // namespace cm
