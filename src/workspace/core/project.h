#pragma once
// The open project: its file, its text and the panel's file list, with the
// edits the panel and the settings dialog make. Paths compare with samePath().
#include "workspace/core/project_text.h"

namespace cm {

class Project {
public:
    bool isOpen() const { return m_open; }
    const QString& fileName() const { return m_fileName; }
    const ProjectText& text() const { return m_text; }
    // The "Files" section as the panel lists it.
    const QStringList& files() const { return m_files; }

    enum class LoadResult { Ok, Missing, Failed };
    // Replaces the open project by the file's (nothing changes unless Ok).
    LoadResult load(const QString& path, QString* error = nullptr);
    // The files open at the last save, back-most first.
    QStringList openedFiles() const { return m_text.readListSection(QStringLiteral("Opened")); }
    void close();
    // Rewrites "Files" and "Opened" (moved to the end) and writes the text.
    // On failure the text keeps the rewritten sections.
    bool saveTo(const QString& path, const QStringList& openedBackToFront, QString* error = nullptr);

    // Adds what the list lacks (samePath) and rewrites "Files"; the count added.
    int addFiles(const QStringList& paths);
    void removeFiles(const QStringList& paths);
    // The panel list read again from the text, after the settings dialog.
    void reloadFiles() { m_files = m_text.readListSection(QStringLiteral("Files")); }

    // The settings dialog's edits. "Files" names the project's own list.
    QStringList groups() const { return m_text.readListSection(QStringLiteral("Groups")); }
    QStringList groupFiles(const QString& group) const { return m_text.readListSection(group); }
    // Writes the group's list (no section when empty).
    void setGroupFiles(const QString& group, const QStringList& files);
    // False for a reserved or existing name; the new group's section is its header alone.
    bool addGroup(const QString& name);
    void deleteGroup(const QString& name);
    bool renameGroup(const QString& from, const QString& to, const QStringList& files);
    QString directory() const { return m_text.readValue(QStringLiteral("Project"), QStringLiteral("Directory")); }
    void setDirectory(const QString& dir) { m_text.setProjectValue(QStringLiteral("Directory"), dir); }

private:
    void writeGroups(const QStringList& groups);

    bool m_open = false;
    QString m_fileName;
    ProjectText m_text;
    QStringList m_files;
};

} // namespace cm
