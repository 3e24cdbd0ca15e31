/*
 * Keeps an in-memory list of favourite paths that mirrors the Favorites section of its file, where
 * each line is the path, "=", and a marker. Reading strips the markers. add and remove change the
 * list first and then rewrite the section through IniFile::update. Entries match through samePath
 * rather than plain string equality.
 */
#include "workspace/core/favorites.h"

#include "platform/files/file_paths.h"
#include "platform/storage/ini_file.h"
#include "platform/storage/line_file.h"

namespace cm {

namespace {
const QString kSection = QStringLiteral("Favorites");
} // namespace

Favorites::Favorites(QString path) : m_path(std::move(path)), m_entries(readEntries(m_path)) {}

QString Favorites::pathOfLine(const QString& line) {
    // Paths may hold "=", the marker never does.
    const qsizetype eq = line.lastIndexOf(QLatin1Char('='));
    // A line with no "=" is all path; "/a=b/c.txt=!" gives "/a=b/c.txt".
    return eq < 0 ? line : line.left(eq);
}

QStringList Favorites::readEntries(const QString& path) {
    QStringList out;
    for (const QString& line : IniFile(path).sectionLines(kSection))
        out << pathOfLine(line);
    return out;
}

bool Favorites::contains(const QString& entry) const {
    for (const QString& e : m_entries)
        if (samePath(e, entry))
            return true;
    return false;
}

bool Favorites::add(const QString& entry, bool folder, QString* error) {
    // Empty entries, entries with a line break (which would split the stored line) and entries
    // already listed are all refused.
    if (entry.isEmpty() || containsLineBreak(entry) || contains(entry))
        return false;
    // The list changes before the write, so it keeps the entry even when the write fails.
    m_entries << entry;
    IniFile::update(
        m_path,
        [&](IniFile& ini) {
            QStringList lines = ini.sectionLines(kSection);
            // If the file already holds the path, nothing is written, but add still returns true.
            for (const QString& line : lines)
                if (samePath(pathOfLine(line), entry))
                    return;
            lines << entry + (folder ? QStringLiteral("=*") : QStringLiteral("=!"));
            ini.setSectionLines(kSection, lines);
        },
        error);
    return true;
}

void Favorites::remove(const QString& entry, QString* error) {
    // Only the first matching entry leaves the list, while every matching line leaves the file.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (samePath(m_entries[i], entry)) {
            m_entries.removeAt(i);
            break;
        }
    }
    IniFile::update(
        m_path,
        [&](IniFile& ini) {
            QStringList lines = ini.sectionLines(kSection);
            lines.removeIf([&](const QString& line) { return samePath(pathOfLine(line), entry); });
            ini.setSectionLines(kSection, lines);
        },
        error);
}

} // namespace cm
