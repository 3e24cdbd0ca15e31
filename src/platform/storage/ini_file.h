#pragma once
// The settings file format: sections in brackets, key=value lines.
// Names compare without regard to case; values are kept raw; comments,
// unknown sections and keys survive a rewrite; the first of duplicate
// sections or keys wins. Writing is atomic. Lines the program does not
// change are written back byte for byte, whatever their encoding. A file
// that exists but cannot be read is never written over.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace cm {

class IniFile {
public:
    IniFile() = default;
    // Loads the file; a missing or unreadable file reads as empty.
    explicit IniFile(const QString& path);

    // The last load found the file but could not read it; save() then
    // leaves the file alone.
    bool isUnreadable() const { return m_unreadable; }

    static IniFile fromText(const QByteArray& text);
    QByteArray toText() const;

    const QString& path() const { return m_path; }
    void setPath(const QString& path) { m_path = path; }
    // Reads the file again, dropping unsaved changes.
    void reload();

    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    bool readBool(const QString& section, const QString& key, bool def) const;
    int readInt(const QString& section, const QString& key, int def) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeBool(const QString& section, const QString& key, bool value);
    void writeInt(const QString& section, const QString& key, int value);

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;
    void eraseSection(const QString& section);
    // A section's body lines as they stand (untrimmed, key and value
    // unsplit), blank lines left out; empty when the section is missing.
    QStringList sectionLines(const QString& section) const;
    // Replaces a section's body with these lines; a missing section is
    // appended at the end.
    void setSectionLines(const QString& section, const QStringList& lines);
    void deleteKey(const QString& section, const QString& key);

    bool isDirty() const { return m_dirty; }
    // Writes the file when it changed since loading (or does not exist yet).
    // On failure returns false with "Unable to write to <path>" and the
    // system's reason in error. A file found unreadable is left as it is.
    bool save(QString* error = nullptr) const;

    // Re-reads the file, applies change and saves: for keys that another
    // running instance may have written since we loaded.
    static bool update(const QString& path, const std::function<void(IniFile&)>& change, QString* error = nullptr);

    static QString writeError(const QString& path);

private:
    struct Line {
        QByteArray raw; // as read, or as we last wrote it
        QString key;    // empty for comments and blank lines
        QString value;
    };
    struct Section {
        QString name; // empty for lines before the first section header
        bool hasHeader = false;
        std::vector<Line> lines;
    };

    void parse(const QByteArray& text);
    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;
    static const Line* findKey(const Section& s, const QString& key);
    Section& sectionForWrite(const QString& name);

    QString m_path;
    std::vector<Section> m_sections{Section{}}; // first: lines before any header
    QByteArray m_eol = "\r\n";
    mutable bool m_dirty = false;
    bool m_unreadable = false;
};

} // namespace cm
