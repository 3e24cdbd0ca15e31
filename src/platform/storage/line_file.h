#pragma once
// The program's small line-based data files (RecentFiles.dat, LastOpened.dat, ...):
// read whole with any line end, written whole with CR LF.
#include <QStringList>

namespace cm {

// Lines of a regular file; empty when missing or unreadable (an unreadable
// one is noted, and writeLineFile then leaves it alone). A final line
// break does not make an extra empty line. UTF-8 when valid, else ANSI.
QStringList readLineFile(const QString& path);

// The same split of bytes at CR LF, LF or CR.
QStringList splitDataFileLines(const QByteArray& bytes);

// Writes the lines through the safe-save path, each ended by CR LF, unless
// the file was found unreadable in this process (then true, untouched). Lines
// containing CR or LF are skipped: they would turn into extra records.
bool writeLineFile(const QString& path, const QStringList& lines, QString* error = nullptr);

bool containsLineBreak(const QString& text);

} // namespace cm
