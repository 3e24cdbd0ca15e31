#pragma once
// The open project's file as a list of text lines. Every change edits the
// lines; a rewritten section is removed and appended at the end, and text
// before the first header is kept. Section and key names compare without
// regard to case.
#include <QStringList>

namespace cm {

class ProjectText {
public:
    ProjectText() = default;
    explicit ProjectText(QStringList lines) : m_lines(std::move(lines)) {}

    const QStringList& lines() const { return m_lines; }
    void setLines(const QStringList& lines) { m_lines = lines; }
    void clear() { m_lines.clear(); }
    bool isEmpty() const { return m_lines.isEmpty(); }

    // At least 3 characters, "[" first and "]" last; the name as it stands.
    static bool isSectionHeader(const QString& line);
    static QString sectionName(const QString& header);

    // The non-empty body lines of the first section with that name.
    QStringList readListSection(const QString& name) const;
    // The text after the first "=" of the first body line whose text before
    // it equals key; empty when absent. No trimming.
    QString readValue(const QString& section, const QString& key) const;
    // Sets key in the "Project" section, keeping a stored key's spelling.
    void setProjectValue(const QString& key, const QString& value);
    // Removes the first section with that name, header and body.
    void removeSection(const QString& name);
    // Appends the section (header alone when lines is empty); when it
    // exists, adds the lines its body lacks at the section's end.
    void writeListSection(const QString& name, const QStringList& lines);
    // removeSection, then writeListSection (nothing written for no lines
    // unless keepEmpty).
    void rewriteListSection(const QString& name, const QStringList& lines, bool keepEmpty = false);

    // Any line end read; CR LF written after every line; through safe save.
    static bool load(const QString& path, QStringList* lines, QString* error = nullptr);
    static bool save(const QString& path, const QStringList& lines, QString* error = nullptr);

private:
    // Index of the first header with the name; -1 when none.
    int findSection(const QString& name) const;
    // Index of the next header after index, or the line count.
    int sectionEnd(int header) const;

    QStringList m_lines;
};

// The names a group cannot take: "Project", "Files", "Opened" and "Groups"
// (any case), and those of existing groups.
bool isValidGroupName(const QString& name, const QStringList& groups);

} // namespace cm
