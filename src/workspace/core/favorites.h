#pragma once
// "Favorites.dat": section "Favorites", one line a favourite: the path,
// "=", and "!" for a file or "*" for a folder. Every change is written at once.
#include <QStringList>

namespace cm {

class Favorites {
public:
    // Reads the list from the file (missing file: empty list).
    explicit Favorites(QString path);

    const QString& path() const { return m_path; }
    const QStringList& entries() const { return m_entries; }
    void setEntries(const QStringList& entries) { m_entries = entries; }
    // samePath() against every entry.
    bool contains(const QString& entry) const;
    // Appends an entry not yet in the list and records it with its marker;
    // false when it was there already. error is set when the file write failed
    // (the list keeps the entry then).
    bool add(const QString& entry, bool folder, QString* error = nullptr);
    // Drops the entry from the list and the file.
    void remove(const QString& entry, QString* error = nullptr);

    // A stored line's path: everything before its last "=".
    static QString pathOfLine(const QString& line);
    static QStringList readEntries(const QString& path);

private:
    QString m_path;
    QStringList m_entries;
};

} // namespace cm
