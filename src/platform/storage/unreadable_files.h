#pragma once
// Data files that exist but could not be read in this process. Such a file
// is never written over (its content would be lost for defaults), and the
// user is told about it once.
#include <QString>
#include <QStringList>

namespace cm {

void noteUnreadableFile(const QString& path, const QString& reason);
bool isUnreadableFile(const QString& path);
// "path: reason" for each file noted since the last call.
QStringList takeUnreadableFileNotices();

} // namespace cm
