#pragma once
// Several files opened at once (the last session's list, a command line or
// a hand-over with many names): those that cannot be opened are named
// together in one message instead of one box each, so a damaged list cannot
// lock the user out behind hundreds of boxes.
#include <QString>
#include <QStringList>

#include <functional>

namespace cm {

struct OpenList {
    QStringList open;    // in the order given
    QStringList missing; // not an existing regular file, or not a usable name
};

OpenList splitOpenList(const QStringList& names, const std::function<bool(const QString&)>& isFile);

// One message naming the missing files; at most `shown` names, then a count.
QString missingFilesMessage(const QStringList& missing, int shown = 15);

} // namespace cm
