#pragma once
// File masks of the File List: ";"-separated globs ("*", "?") matched
// against whole names without regard to case; "*.*" matches every name.
#include <QString>
#include <QStringList>

namespace cm {

// Splits at ";", trims, drops empty pieces; an empty list becomes {"*.*"}.
QStringList parseFileMasks(const QString& text);
QString joinFileMasks(const QStringList& masks);
bool matchFileMask(const QString& name, const QString& mask);
// True when any mask matches (an empty list matches everything).
bool matchFileMasks(const QString& name, const QStringList& masks);

// The folder a stored path stands for: the path when it is an existing
// folder, else its nearest existing ancestor; empty for an empty or
// relative path.
QString nearestExistingFolder(const QString& path);

} // namespace cm
