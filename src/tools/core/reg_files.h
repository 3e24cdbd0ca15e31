#pragma once
// File associations at user level, the freedesktop way: the extension's
// MIME type (our own package for an unknown one), the desktop entry
// calamint.desktop, and the default in mimeapps.list. What an extension had
// before is recorded in Registry.ini, so that restoring puts it back.
#include <QString>
#include <QStringList>

#include <functional>

namespace cm {

class IniFile;

struct XdgFolders {
    QString configHome;   // mimeapps.list
    QString dataHome;     // applications/, mime/
    QStringList dataDirs; // where installed desktop entries are looked for
    // From $XDG_CONFIG_HOME, $XDG_DATA_HOME and $XDG_DATA_DIRS with their defaults.
    static XdgFolders fromEnvironment();
};

// The extension lower-cased when it is a dot and 1 to 32 of a-z, 0-9, "_",
// "+", "-"; empty otherwise.
QString normalizedExtension(const QString& extension);

struct Association {
    QString mimeType;  // empty when the extension has no known type
    QString desktopId; // the type's current default application
    QString program;   // the program that entry runs, when it was found
};

struct AssociationEntry {
    QString extension;
    QString description;
    QString mimeType;
    // The list text: E "<" description ">".
    QString text() const { return extension + QLatin1Char('<') + description + QLatin1Char('>'); }
};

// Runs a helper program (update-mime-database, update-desktop-database)
// with an argument vector; true when it exited with 0.
using ToolRunner = std::function<bool(const QString& program, const QStringList& arguments)>;
bool runTool(const QString& program, const QStringList& arguments);

class RegFiles {
public:
    static constexpr const char* kDesktopId = "calamint.desktop";

    RegFiles(QString program, XdgFolders folders, IniFile& registry, ToolRunner runner = runTool);

    // Reads only: the extension's type, its default and the program that runs.
    Association GetAssociation(const QString& extension) const;
    // The type's comment; empty for an unknown extension.
    QString FileTypeDescription(const QString& extension) const;
    // The recorded associations, by extension.
    QList<AssociationEntry> associations() const;

    enum class Result { Registered, AlreadyOurs, Failed };
    // Makes this program the default for the extension. On Failed, error
    // says why ("Error: Program not found: <path>" among others).
    Result RegisterExtension(const QString& extension, const QString& description, QString* error);
    // Puts back what the extension had; false when there was nothing of ours.
    bool UnregisterExtension(const QString& extension, QString* error = nullptr);
    // Our own desktop entry, when it runs another program, is made to run
    // this one (only its Exec changes). False when that write failed.
    bool RepointOpenCommand(QString* error = nullptr);

    QString desktopEntryPath() const; // ours, under the data home
    QString mimeAppsPath() const;

private:
    bool ensureDesktopEntry(QString* error);
    QString installedDesktopEntry() const;
    bool runsThisProgram(const QString& desktopFile) const;
    QString makeMimeType(const QString& extension, const QString& description, QString* error);
    QString recordSection(const QString& extension) const;

    QString m_program;
    XdgFolders m_folders;
    IniFile& m_registry;
    ToolRunner m_run;
};

} // namespace cm
