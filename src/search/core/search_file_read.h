#pragma once
// The read of every file a find or replace in files looks at: regular files
// only (opened without blocking, so a FIFO that slipped in cannot hang the
// run), into a buffer each thread keeps, so most files cost three system
// calls and no fresh memory. readRegularFile's general path costs more
// calls per file, which shows on trees of 100,000 small files.
#include <QByteArray>
#include <QString>

namespace cm {

// The file's bytes in *out (capacity kept between calls); false when it
// cannot be opened or read, or is not a regular file.
bool readSearchedFile(const QString& path, QByteArray* out);

} // namespace cm
