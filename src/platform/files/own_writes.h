#pragma once
// What the program itself last wrote to each file (size and modification
// time right after the write), so that a watch on the file can tell its
// own writes from another program's. Safe to use from any thread.
#include <QString>
#include <QtGlobal>

namespace cm {

// Records the file as it is now; called after every completed write.
void noteOwnWrite(const QString& path);

// True when the file still is exactly as the program last wrote it.
bool isOwnWrite(const QString& path);

} // namespace cm
