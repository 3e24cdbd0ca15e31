/*
 * RegFiles makes the program the user-level default for a file extension. It finds the extension's
 * MIME type from the MIME database, or writes a package of its own when the type is unknown. It
 * makes sure a desktop entry named kOurs runs this program, then edits the Default Applications
 * and Added Associations groups of mimeapps.list. The first time a type is taken, what those
 * groups and keys held is stored in a per-extension IniFile section (Had*, Prev*, Group*,
 * GroupNoFinalBreak, MadeType), and UnregisterExtension reads it back to restore them. Helper
 * programs run through the injected ToolRunner.
 */
#include "tools/core/reg_files.h"

#include "platform/files/regular_file.h"
#include "platform/files/safe_save.h"
#include "platform/storage/ini_file.h"
#include "tools/core/desktop_ini.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamWriter>

namespace cm {

namespace {
// Record sections are this prefix plus the normalized extension, e.g. the prefix followed by
// ".txt"; scans match the prefix case-insensitively.
const QString kRecordPrefix = QStringLiteral("Software\\Calamint\\FileAssociations\\");
const QString kDefaults = QStringLiteral("Default Applications");
const QString kAdded = QStringLiteral("Added Associations");
const QString kEntry = QStringLiteral("Desktop Entry");
const QString kOurs = QString::fromLatin1(RegFiles::kDesktopId);

// Takes the first entry of a semicolon list: "a.desktop;b.desktop;" gives "a.desktop". A missing
// key gives an empty string.
QString firstId(const std::optional<QString>& list) {
    return list ? list->section(u';', 0, 0).trimmed() : QString();
}

// Previous values are stored percent-encoded, so semicolons and other special characters survive
// the IniFile, and decode gives back the exact text.
QString encode(const QString& s) {
    return QString::fromLatin1(QUrl::toPercentEncoding(s));
}
QString decode(const QString& s) {
    return QUrl::fromPercentEncoding(s.toLatin1());
}

// The parent folders are created first. On failure, the reason from safeSave is put into error
// when one is given.
bool writeFile(const QString& path, const QByteArray& bytes, QString* error) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString why;
    if (safeSave(
            path, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); }, {}, &why))
        return true;
    if (error)
        *error = QStringLiteral("Unable to write to %1: %2").arg(path, why);
    return false;
}

// A key file; a missing one reads as empty, an unreadable one is an error.
bool readKeyFile(const QString& path, DesktopIni* ini, QString* error) {
    QByteArray bytes;
    const ReadStatus status = readRegularFile(path, &bytes, error);
    if (status == ReadStatus::Failed)
        return false;
    *ini = DesktopIni::fromText(status == ReadStatus::Ok ? bytes : QByteArray());
    return true;
}

// A relative name is looked up on PATH and symlinks are resolved, so two spellings of the same
// binary compare equal. A path that cannot be canonicalized falls back to its cleaned form.
QString canonicalProgram(const QString& program) {
    QString path = program;
    if (!QDir::isAbsolutePath(path))
        path = QStandardPaths::findExecutable(path);
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}
} // namespace

// Values that are empty or not absolute are ignored in favour of the defaults:
// XDG_DATA_DIRS="/opt/share::rel" gives only "/opt/share".
XdgFolders XdgFolders::fromEnvironment() {
    XdgFolders f;
    auto absoluteOr = [](const char* var, const QString& fallback) {
        const QString v = qEnvironmentVariable(var);
        return v.isEmpty() || !QDir::isAbsolutePath(v) ? fallback : QDir::cleanPath(v);
    };
    f.configHome = absoluteOr("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
    f.dataHome = absoluteOr("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& d : dirs.split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(d))
            f.dataDirs << QDir::cleanPath(d);
    return f;
}

QString normalizedExtension(const QString& extension) {
    // The input is trimmed and lower-cased before matching: " .TXT " gives ".txt", while "txt"
    // without a dot gives an empty string.
    static const QRegularExpression valid(QStringLiteral("^\\.[a-z0-9_+-]{1,32}$"));
    const QString lower = extension.trimmed().toLower();
    return valid.match(lower).hasMatch() ? lower : QString();
}

bool runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Returns false when the tool cannot start, runs longer than 60 seconds, crashes or exits with
    // a nonzero code.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The registry is held by reference, so the IniFile must outlive this object.
RegFiles::RegFiles(QString program, XdgFolders folders, IniFile& registry, ToolRunner runner)
    : m_program(std::move(program)), m_folders(std::move(folders)), m_registry(registry), m_run(std::move(runner)) {}

QString RegFiles::desktopEntryPath() const {
    return m_folders.dataHome + QStringLiteral("/applications/") + kOurs;
}

QString RegFiles::mimeAppsPath() const {
    return m_folders.configHome + QStringLiteral("/mimeapps.list");
}

QString RegFiles::recordSection(const QString& extension) const {
    return kRecordPrefix + extension;
}

// The type comes from matching the dummy name "x" + ext by extension only. The database's default
// type counts as unknown and falls back to the type in this extension's record, which is how a
// package made here is found again.
Association RegFiles::GetAssociation(const QString& extension) const {
    Association a;
    const QString ext = normalizedExtension(extension);
    if (ext.isEmpty())
        return a;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("x") + ext, QMimeDatabase::MatchExtension);
    a.mimeType = type.isValid() && !type.isDefault()
                     ? type.name()
                     : m_registry.readString(recordSection(ext), QStringLiteral("MimeType"));
    if (a.mimeType.isEmpty())
        return a;
    DesktopIni list;
    // An unreadable mimeapps.list is treated like one with no default.
    if (readKeyFile(mimeAppsPath(), &list, nullptr))
        a.desktopId = firstId(list.value(kDefaults, a.mimeType));
    // An id holding "/" is not looked up, so the file path built below stays inside an
    // applications folder.
    if (a.desktopId.isEmpty() || a.desktopId.contains(u'/'))
        return a;
    QStringList folders{m_folders.dataHome};
    folders += m_folders.dataDirs;
    // The data home is searched before the data dirs, and the first regular file found wins, even
    // when it has no Exec.
    for (const QString& folder : folders) {
        DesktopIni entry;
        const QString file = folder + QStringLiteral("/applications/") + a.desktopId;
        if (isRegularFile(file) && readKeyFile(file, &entry, nullptr)) {
            a.program = programOfDesktopExec(entry.value(kEntry, QStringLiteral("Exec")).value_or(QString()));
            break;
        }
    }
    return a;
}

QString RegFiles::FileTypeDescription(const QString& extension) const {
    const QString ext = normalizedExtension(extension);
    if (ext.isEmpty())
        return {};
    // A recorded description wins over the database comment, even when it is empty.
    if (m_registry.hasSection(recordSection(ext)))
        return m_registry.readString(recordSection(ext), QStringLiteral("Description"));
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("x") + ext, QMimeDatabase::MatchExtension);
    return type.isValid() && !type.isDefault() ? type.comment() : QString();
}

QList<AssociationEntry> RegFiles::associations() const {
    QList<AssociationEntry> list;
    // Entries come in the registry's section order, one for each section carrying the record
    // prefix.
    for (const QString& section : m_registry.sections()) {
        if (!section.startsWith(kRecordPrefix, Qt::CaseInsensitive))
            continue;
        list.push_back({m_registry.readString(section, QStringLiteral("Extension")),
                        m_registry.readString(section, QStringLiteral("Description")),
                        m_registry.readString(section, QStringLiteral("MimeType"))});
    }
    return list;
}

QString RegFiles::installedDesktopEntry() const {
    QStringList folders{m_folders.dataHome};
    folders += m_folders.dataDirs;
    for (const QString& folder : folders) {
        const QString file = folder + QStringLiteral("/applications/") + kOurs;
        if (isRegularFile(file))
            return file;
    }
    return {};
}

// False when the file cannot be read or has no usable Exec; otherwise the canonical forms of both
// programs are compared.
bool RegFiles::runsThisProgram(const QString& desktopFile) const {
    DesktopIni entry;
    if (!readKeyFile(desktopFile, &entry, nullptr))
        return false;
    const QString program = programOfDesktopExec(entry.value(kEntry, QStringLiteral("Exec")).value_or(QString()));
    return !program.isEmpty() && canonicalProgram(program) == canonicalProgram(m_program);
}

// Returns true without writing when there is no entry of ours in the data home or it already runs
// this program. The new Exec keeps the " %F" file list; DesktopIni leaves every other line as it
// was.
bool RegFiles::RepointOpenCommand(QString* error) {
    const QString path = desktopEntryPath();
    if (!isRegularFile(path) || runsThisProgram(path))
        return true;
    DesktopIni entry;
    if (!readKeyFile(path, &entry, error))
        return false;
    if (!entry.value(kEntry, QStringLiteral("Exec")))
        return true; // not an entry that opens anything
    entry.setValue(kEntry, QStringLiteral("Exec"), desktopExecProgram(m_program) + QStringLiteral(" %F"));
    return writeFile(path, entry.toText(), error);
}

// An entry of ours anywhere on the search path that already runs this program is used as is. Our
// own data-home entry is only repointed. Otherwise a fresh entry is written in the data home,
// which is searched before the data dirs.
bool RegFiles::ensureDesktopEntry(QString* error) {
    const QString installed = installedDesktopEntry();
    if (!installed.isEmpty() && runsThisProgram(installed))
        return true;
    const QString path = desktopEntryPath();
    if (installed == path)
        return RepointOpenCommand(error);
    // Ours claims no type: the defaults in mimeapps.list say what it opens.
    const QByteArray text =
        "[Desktop Entry]\nType=Application\nName=Calamint\nGenericName=Text Editor\n"
        "Exec=" +
        desktopExecProgram(m_program).toUtf8() +
        " %F\n"
        "Icon=calamint\nTerminal=false\nCategories=Utility;TextEditor;\n";
    if (!writeFile(path, text, error))
        return false;
    // The result is ignored: the entry already works without the cache.
    m_run(QStringLiteral("update-desktop-database"), {QFileInfo(path).absolutePath()}); // a cache only
    return true;
}

// For ".foo" this gives type "application/x-calamint-foo", the file packages/calamint-foo.xml,
// glob "*.foo", and the comment "FOO file" when no description is given.
QString RegFiles::makeMimeType(const QString& extension, const QString& description, QString* error) {
    const QString name = extension.mid(1);
    const QString type = QStringLiteral("application/x-calamint-") + name;
    const QString mimeDir = m_folders.dataHome + QStringLiteral("/mime");
    const QString file = mimeDir + QStringLiteral("/packages/calamint-") + name + QStringLiteral(".xml");
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    w.writeStartElement(QStringLiteral("mime-info"));
    w.writeStartElement(QStringLiteral("mime-type"));
    w.writeAttribute(QStringLiteral("type"), type);
    w.writeTextElement(QStringLiteral("comment"),
                       description.isEmpty() ? name.toUpper() + QStringLiteral(" file") : description);
    w.writeEmptyElement(QStringLiteral("glob"));
    w.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*") + extension);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    if (!writeFile(file, xml, error))
        return {};
    // When the database update fails, the package is removed again, so no type stays half
    // registered.
    if (!m_run(QStringLiteral("update-mime-database"), {mimeDir})) {
        QFile::remove(file);
        if (error)
            *error = QStringLiteral("update-mime-database failed for %1").arg(mimeDir);
        return {};
    }
    return type;
}

// Validation and every read, including mimeapps.list, come before the first write. The MIME
// package and the desktop entry are written next, then the record is filled in. mimeapps.list is
// written before the registry is saved.
RegFiles::Result RegFiles::RegisterExtension(const QString& extension, const QString& description, QString* error) {
    const QString ext = normalizedExtension(extension);
    if (ext.isEmpty()) {
        if (error)
            *error = QStringLiteral("Not a file extension: %1").arg(extension);
        return Result::Failed;
    }
    if (!isRegularFile(m_program)) {
        if (error)
            *error = QStringLiteral("Error: Program not found: ") + m_program;
        return Result::Failed;
    }
    if (!desktopValueAllows(m_program)) {
        // A desktop entry cannot name it safely.
        if (error)
            *error = QStringLiteral("Error: The program's path holds a control character: ") + m_program;
        return Result::Failed;
    }
    // AlreadyOurs needs all four: a record, our id as default, a found program, and the same
    // canonical program.
    const Association now = GetAssociation(ext);
    if (m_registry.hasSection(recordSection(ext)) && now.desktopId == kOurs && !now.program.isEmpty() &&
        canonicalProgram(now.program) == canonicalProgram(m_program))
        return Result::AlreadyOurs;
    DesktopIni list;
    if (!readKeyFile(mimeAppsPath(), &list, error))
        return Result::Failed;
    QString type = now.mimeType;
    // made is true only when no type was known, so MadeType later tells UnregisterExtension to
    // delete the package.
    const bool made = type.isEmpty();
    if (made && (type = makeMimeType(ext, description, error)).isEmpty())
        return Result::Failed;
    if (!ensureDesktopEntry(error))
        return Result::Failed;

    const QString section = recordSection(ext);
    // What the type had before we took it: from this extension's own record
    // (registered again), or another extension's of the same type.
    QString before = m_registry.hasSection(section) ? section : QString();
    // With no record of its own, the first record of another extension with the same type supplies
    // the saved state: ".htm" taken after ".html" (both text/html) copies .html's Had/Prev/Group
    // keys, not values that already name us.
    for (const QString& s : m_registry.sections())
        if (before.isEmpty() && s.startsWith(kRecordPrefix, Qt::CaseInsensitive) &&
            m_registry.readString(s, QStringLiteral("MimeType")) == type)
            before = s;
    QList<std::pair<QString, QString>> kept;
    if (!before.isEmpty())
        for (const QString& key : m_registry.keys(before))
            if (key.startsWith(QLatin1String("Had")) || key.startsWith(QLatin1String("Prev")) ||
                key.startsWith(QLatin1String("Group")))
                kept.push_back({key, m_registry.readString(before, key)});
    // The section is erased and rewritten so keys from an earlier registration do not linger.
    m_registry.eraseSection(section);
    m_registry.writeString(section, QStringLiteral("Extension"), ext);
    m_registry.writeString(section, QStringLiteral("MimeType"), type);
    m_registry.writeString(section, QStringLiteral("Description"),
                           description.isEmpty() ? FileTypeDescription(ext) : description);
    m_registry.writeBool(section, QStringLiteral("MadeType"), made);
    for (const auto& [key, value] : kept)
        m_registry.writeString(section, key, value);
    // The state is captured only when no record held it, because later the list already holds our
    // values.
    if (before.isEmpty()) {
        for (const QString& group : {kDefaults, kAdded}) {
            const QString tag = group == kDefaults ? QStringLiteral("Default") : QStringLiteral("Added");
            const std::optional<QString> old = list.value(group, type);
            m_registry.writeBool(section, QStringLiteral("Group") + tag, list.hasGroup(group));
            m_registry.writeBool(section, QStringLiteral("Had") + tag, old.has_value());
            if (old)
                m_registry.writeString(section, QStringLiteral("Prev") + tag, encode(*old));
        }
        // A group appended to a file without a final line break adds one;
        // taking the group out again takes it away.
        m_registry.writeBool(section, QStringLiteral("GroupNoFinalBreak"), !list.endsWithLineBreak());
    }

    // Our id goes first and older ids follow once each: "a.desktop;calamint.desktop;" becomes
    // "calamint.desktop;a.desktop;".
    const std::optional<QString> added = list.value(kAdded, type);
    QStringList ids{kOurs};
    for (const QString& id : added.value_or(QString()).split(u';', Qt::SkipEmptyParts))
        if (id.trimmed() != kOurs)
            ids << id.trimmed();
    list.setValue(kDefaults, type, kOurs + u';');
    list.setValue(kAdded, type, ids.join(u';') + u';');
    // On either failure, reload discards the in-memory record changes that were not saved.
    if (!writeFile(mimeAppsPath(), list.toText(), error) || !m_registry.save(error)) {
        m_registry.reload();
        return Result::Failed;
    }
    return Result::Registered;
}

// Returns false for an invalid extension or when no record exists. While another record shares the
// type, mimeapps.list and the package are left as they are and only this record goes.
bool RegFiles::UnregisterExtension(const QString& extension, QString* error) {
    const QString ext = normalizedExtension(extension);
    const QString section = recordSection(ext);
    if (ext.isEmpty() || !m_registry.hasSection(section))
        return false;
    const QString type = m_registry.readString(section, QStringLiteral("MimeType"));
    bool shared = false;
    for (const QString& s : m_registry.sections())
        shared = shared ||
                 (s.startsWith(kRecordPrefix, Qt::CaseInsensitive) && s.compare(section, Qt::CaseInsensitive) != 0 &&
                  m_registry.readString(s, QStringLiteral("MimeType")) == type);
    DesktopIni list;
    if (!readKeyFile(mimeAppsPath(), &list, error))
        return false;
    // Another program may have taken the type since: then its default is
    // left alone (only our own name leaves the added list).
    const bool ours = firstId(list.value(kDefaults, type)) == kOurs;
    if (!shared) {
        // The original text is kept so the file is written only when something changed.
        const QByteArray text = list.toText();
        bool removedAtEnd = false;
        auto hadGroup = [&](const QString& tag) {
            // Group flags default to true, so a record without them never removes a group.
            return m_registry.readBool(section, QStringLiteral("Group") + tag, true);
        };
        if (ours) {
            if (m_registry.readBool(section, QStringLiteral("HadDefault"), false))
                list.setValue(kDefaults, type, decode(m_registry.readString(section, QStringLiteral("PrevDefault"))));
            else
                list.removeKey(kDefaults, type);
        }
        // The added list: what it had, with whatever others put there since.
        if (const std::optional<QString> added = list.value(kAdded, type)) {
            QStringList others;
            for (const QString& id : added->split(u';', Qt::SkipEmptyParts))
                if (id.trimmed() != kOurs)
                    others << id.trimmed();
            const bool had = m_registry.readBool(section, QStringLiteral("HadAdded"), false);
            const QString prev = decode(m_registry.readString(section, QStringLiteral("PrevAdded")));
            QStringList prevIds;
            for (const QString& id : prev.split(u';', Qt::SkipEmptyParts))
                prevIds << id.trimmed();
            // Saved "a.desktop;" against current "calamint.desktop;a.desktop;" leaves others
            // [a.desktop], which equals the saved ids, so the saved text is written back. If
            // nothing is left and no key existed before, the key is removed. If only our id was
            // dropped among others added since, the rest is rewritten. When the count is unchanged
            // (ours was absent), the key is untouched.
            if (had && others == prevIds)
                list.setValue(kAdded, type, prev); // as it was, byte for byte
            else if (others.isEmpty() && !had)
                list.removeKey(kAdded, type);
            else if (others.size() != added->split(u';', Qt::SkipEmptyParts).size())
                list.setValue(kAdded, type, others.join(u';') + u';');
        }
        // The Default group goes only when we removed our default and the group did not exist
        // before.
        if (ours && !hadGroup(QStringLiteral("Default")))
            removedAtEnd = list.removeGroupIfEmpty(kDefaults) || removedAtEnd;
        if (!hadGroup(QStringLiteral("Added")))
            removedAtEnd = list.removeGroupIfEmpty(kAdded) || removedAtEnd;
        // The missing final line break returns only when a removed group was the end of the file.
        if (removedAtEnd && m_registry.readBool(section, QStringLiteral("GroupNoFinalBreak"), false))
            list.setEndsWithLineBreak(false);
        if (list.toText() != text && !writeFile(mimeAppsPath(), list.toText(), error))
            return false;
    }
    if (ours && !shared) {
        // The package is deleted only for a type made here and still ours; its file name follows
        // from the extension, as in makeMimeType.
        if (m_registry.readBool(section, QStringLiteral("MadeType"), false)) {
            const QString mimeDir = m_folders.dataHome + QStringLiteral("/mime");
            QFile::remove(mimeDir + QStringLiteral("/packages/calamint-") + ext.mid(1) + QStringLiteral(".xml"));
            m_run(QStringLiteral("update-mime-database"), {mimeDir});
        }
    }
    // The record is dropped even when another program has taken the type since.
    m_registry.eraseSection(section);
    if (!m_registry.save(error))
        return false;
    // The result says whether our default was taken out, not whether the record existed.
    return ours;
}

} // namespace cm
