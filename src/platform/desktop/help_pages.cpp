/*
 * Finds help pages by topic name, without regard to case. helpPageFor falls back to the index
 * page, and both lookups share findPage.
 */
#include "platform/desktop/help_pages.h"

#include "platform/storage/data_folder.h"

#include <QDir>
#include <QFileInfo>

namespace cm {

namespace {
QString findPage(const QString& folder, const QString& topic) {
    // An empty topic, or one containing either slash, matches nothing.
    if (topic.isEmpty() || topic.contains(QLatin1Char('/')) || topic.contains(QLatin1Char('\\')))
        return {};
    const QString wanted = topic + QStringLiteral(".html");
    const QStringList pages = QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files);
    // The first case-insensitive match in directory listing order wins; for example, "editor"
    // finds "Editor.html".
    for (const QString& page : pages)
        if (page.compare(wanted, Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(page);
    return {};
}
} // namespace

QString helpFolder() {
    return resourceFolder() + QStringLiteral("/help");
}

bool hasHelpPage(const QString& folder, const QString& topic) {
    return !findPage(folder, topic).isEmpty();
}

QString helpPageFor(const QString& folder, const QString& topic) {
    const QString page = findPage(folder, topic);
    if (!page.isEmpty())
        return page;
    return findPage(folder, QStringLiteral("index"));
}

} // namespace cm
