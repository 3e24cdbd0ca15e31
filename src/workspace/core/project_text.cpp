/*
 * Keeps the project file as raw lines and finds each section by scanning for header lines, so
 * every read and edit acts on the first section whose name matches without regard to case.
 * findSection and sectionEnd give the body bounds that the other methods use, and removing a
 * section before writing it is what sends a rewritten section to the end.
 */
#include "workspace/core/project_text.h"

#include "platform/files/regular_file.h"
#include "platform/storage/line_file.h"

namespace cm {

namespace {
// Used for section names, keys and list lines alike, so "a.txt" counts as present when "A.TXT" is
// listed.
bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
const QString kProject = QStringLiteral("Project");
} // namespace

bool ProjectText::isSectionHeader(const QString& line) {
    // "[]" is too short to be a header and stays a body line.
    return line.size() >= 3 && line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'));
}

QString ProjectText::sectionName(const QString& header) {
    // "[Files]" gives "Files"; any inner spaces are kept.
    return header.mid(1, header.size() - 2);
}

int ProjectText::findSection(const QString& name) const {
    for (int i = 0; i < m_lines.size(); ++i)
        if (isSectionHeader(m_lines[i]) && sameName(sectionName(m_lines[i]), name))
            return i;
    return -1;
}

int ProjectText::sectionEnd(int header) const {
    int i = header + 1;
    while (i < m_lines.size() && !isSectionHeader(m_lines[i]))
        ++i;
    return i;
}

QStringList ProjectText::readListSection(const QString& name) const {
    QStringList out;
    const int header = findSection(name);
    if (header < 0)
        return out;
    for (int i = header + 1, end = sectionEnd(header); i < end; ++i)
        if (!m_lines[i].isEmpty())
            out << m_lines[i];
    return out;
}

QString ProjectText::readValue(const QString& section, const QString& key) const {
    const int header = findSection(section);
    if (header < 0)
        return {};
    for (int i = header + 1, end = sectionEnd(header); i < end; ++i) {
        // Splits at the first "=", so "Directory=a=b" yields "a=b"; lines without "=" are skipped.
        const qsizetype eq = m_lines[i].indexOf(QLatin1Char('='));
        if (eq >= 0 && sameName(m_lines[i].left(eq), key))
            return m_lines[i].mid(eq + 1);
    }
    return {};
}

void ProjectText::setProjectValue(const QString& key, const QString& value) {
    const int header = findSection(kProject);
    const QString line = key + QLatin1Char('=') + value;
    if (header < 0) {
        m_lines << QLatin1Char('[') + kProject + QLatin1Char(']') << line;
        return;
    }
    // A header on the last line gets the key alone, not a second header.
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const qsizetype eq = m_lines[i].indexOf(QLatin1Char('='));
        if (eq >= 0 && sameName(m_lines[i].left(eq), key)) {
            // Keeps the stored text through "=", so the key's spelling on file survives.
            m_lines[i] = m_lines[i].left(eq + 1) + value;
            return;
        }
    }
    // A new key goes just before the next header, which keeps it inside the section.
    m_lines.insert(end, line);
}

void ProjectText::removeSection(const QString& name) {
    const int header = findSection(name);
    if (header >= 0)
        m_lines.remove(header, sectionEnd(header) - header);
}

void ProjectText::writeListSection(const QString& name, const QStringList& lines) {
    const int header = findSection(name);
    if (header < 0) {
        m_lines << QLatin1Char('[') + name + QLatin1Char(']');
        // A new section takes the lines as given, repeats and empty lines included.
        m_lines << lines;
        return;
    }
    int end = sectionEnd(header);
    for (const QString& line : lines) {
        bool present = false;
        for (int i = header + 1; i < end && !present; ++i)
            present = sameName(m_lines[i], line);
        // end grows with each insertion, so later lines are also checked against those just added,
        // and they keep their order.
        if (!present)
            m_lines.insert(end++, line);
    }
}

void ProjectText::rewriteListSection(const QString& name, const QStringList& lines, bool keepEmpty) {
    removeSection(name);
    if (!lines.isEmpty() || keepEmpty)
        writeListSection(name, lines);
}

bool ProjectText::load(const QString& path, QStringList* lines, QString* error) {
    QByteArray bytes;
    // On failure the caller's list is left as it was.
    if (readRegularFile(path, &bytes, error) != ReadStatus::Ok)
        return false;
    *lines = splitDataFileLines(bytes);
    return true;
}

bool ProjectText::save(const QString& path, const QStringList& lines, QString* error) {
    return writeLineFile(path, lines, error);
}

bool isValidGroupName(const QString& name, const QStringList& groups) {
    for (const char* reserved : {"Project", "Files", "Opened", "Groups"})
        if (sameName(name, QLatin1String(reserved)))
            return false;
    for (const QString& g : groups)
        if (sameName(name, g))
            return false;
    return true;
}

} // namespace cm
