#pragma once
// The program's small line-based data files (RecentFiles.dat, LastOpened.dat, ...):
// read whole with any line end, written whole with CR LF.
#include <QStringList>

namespace cm {

// Lines of a regular file; empty when missing or unreadable. A final line
// break does not make an extra empty line.
QStringList readLineFile(const QString& path);

// Writes the lines atomically. Lines containing CR or LF are skipped: they
// would turn into extra records when read back.
bool writeLineFile(const QString& path, const QStringList& lines, QString* error = nullptr);

bool containsLineBreak(const QString& text);

} // namespace cm
