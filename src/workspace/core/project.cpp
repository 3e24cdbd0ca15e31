/*
 * Holds a project's text lines together with its Files list and group sections. Each change to
 * files or groups rewrites the matching section of the text at once through rewriteListSection,
 * and saveTo writes the text out. Group names live in the "Groups" section, each group has a
 * section of its own, and names are compared without case.
 */
#include "workspace/core/project.h"

#include "platform/files/file_paths.h"
#include "platform/files/regular_file.h"

namespace cm {

namespace {
const QString kFiles = QStringLiteral("Files");

bool containsPath(const QStringList& list, const QString& path) {
    for (const QString& p : list)
        if (samePath(p, path))
            return true;
    return false;
}
} // namespace

Project::LoadResult Project::load(const QString& path, QString* error) {
    // An empty or non-regular path is Missing, which is kept apart from a read that fails.
    if (path.isEmpty() || !isRegularFile(path))
        return LoadResult::Missing;
    QStringList lines;
    if (!ProjectText::load(path, &lines, error))
        return LoadResult::Failed;
    // The project's state changes only after a successful read, so a failed load leaves it as it
    // was.
    m_text.setLines(lines);
    reloadFiles();
    m_fileName = path;
    m_open = true;
    return LoadResult::Ok;
}

void Project::close() {
    m_open = false;
    m_fileName.clear();
    m_text.clear();
    m_files.clear();
}

bool Project::saveTo(const QString& path, const QStringList& openedBackToFront, QString* error) {
    m_text.rewriteListSection(kFiles, m_files);
    m_text.rewriteListSection(QStringLiteral("Opened"), openedBackToFront, true);
    return ProjectText::save(path, m_text.lines(), error);
}

int Project::addFiles(const QStringList& paths) {
    int added = 0;
    for (const QString& p : paths) {
        // Skips empty paths and paths already listed, including repeats within the same call.
        if (p.isEmpty() || containsPath(m_files, p))
            continue;
        m_files << p;
        ++added;
    }
    // The section is rewritten only when at least one path was added.
    if (added)
        m_text.rewriteListSection(kFiles, m_files);
    return added;
}

void Project::removeFiles(const QStringList& paths) {
    // Drops every file that samePath-matches any of the given paths.
    m_files.removeIf([&](const QString& f) { return containsPath(paths, f); });
    m_text.rewriteListSection(kFiles, m_files);
}

void Project::setGroupFiles(const QString& group, const QStringList& files) {
    // A group named "Files", in any case, is the main file list and also updates m_files.
    if (group.compare(kFiles, Qt::CaseInsensitive) == 0) {
        m_files = files;
        m_text.rewriteListSection(kFiles, m_files);
        return;
    }
    m_text.rewriteListSection(group, files);
}

void Project::writeGroups(const QStringList& groups) {
    m_text.rewriteListSection(QStringLiteral("Groups"), groups);
}

bool Project::addGroup(const QString& name) {
    QStringList list = groups();
    if (name.isEmpty() || !isValidGroupName(name, list))
        return false;
    list << name;
    writeGroups(list);
    // A new group starts with an empty section of its own.
    m_text.rewriteListSection(name, {}, true);
    return true;
}

void Project::deleteGroup(const QString& name) {
    // The group's section goes first, then its name leaves the Groups list.
    m_text.removeSection(name);
    QStringList list = groups();
    list.removeIf([&](const QString& g) { return g.compare(name, Qt::CaseInsensitive) == 0; });
    writeGroups(list);
}

bool Project::renameGroup(const QString& from, const QString& to, const QStringList& files) {
    QStringList others = groups();
    // The group being renamed is left out of the names checked against, so it cannot clash with
    // itself.
    others.removeIf([&](const QString& g) { return g.compare(from, Qt::CaseInsensitive) == 0; });
    if (to.isEmpty() || !isValidGroupName(to, others))
        return false;
    // The old section is removed, the name is replaced in place so the group keeps its position,
    // and the files are written under the new name.
    m_text.removeSection(from);
    QStringList list = groups();
    for (QString& g : list)
        if (g.compare(from, Qt::CaseInsensitive) == 0)
            g = to;
    writeGroups(list);
    m_text.rewriteListSection(to, files, true);
    return true;
}

} // namespace cm
