/*
 * Keeps a settings file as sections of lines. Each line holds its original bytes plus the key and
 * value parsed from them, so a rewrite changes only the lines that were edited. Reads look up
 * sections and keys without regard to case and take the first match. Writes edit or insert lines
 * and set the dirty flag, which save checks before writing through safeSave. A load that fails is
 * noted in the unreadable-files registry, and save then leaves that path alone. update does a
 * read-modify-write on a fresh copy of the file.
 */
#include "platform/storage/ini_file.h"

#include "platform/files/regular_file.h"
#include "platform/files/safe_save.h"
#include "platform/storage/unreadable_files.h"

#include <QFile>
#include <QFileInfo>

namespace cm {

namespace {
bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
bool containsBreak(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}
} // namespace

IniFile::IniFile(const QString& path) : m_path(path) {
    reload();
}

void IniFile::reload() {
    QByteArray text;
    QString reason;
    m_unreadable = readRegularFile(m_path, &text, &reason) == ReadStatus::Failed;
    if (m_unreadable)
        noteUnreadableFile(m_path, reason);
    parse(text);
    m_dirty = false;
}

IniFile IniFile::fromText(const QByteArray& text) {
    IniFile ini;
    ini.parse(text);
    return ini;
}

void IniFile::parse(const QByteArray& text) {
    m_sections.clear();
    m_sections.push_back(Section{});
    const int firstLf = text.indexOf('\n');
    // The line end comes from the first LF: CR LF when a CR precedes it, or when there is no LF at
    // all; otherwise LF. So "a=1\n[b]\r\n" is written back with LF on every line.
    m_eol = (firstLf > 0 && text.at(firstLf - 1) == '\r') || firstLf < 0 ? "\r\n" : "\n";
    qsizetype start = 0;
    // The loop ends when start reaches the size, so a final LF adds no empty line. "a\n" gives one
    // line and "a\n\n" gives two.
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArray raw = text.mid(start, end - start);
        start = end + 1;
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QByteArray trimmed = raw.trimmed();
        // The header line is stored as the section's first line, so toText writes it back
        // unchanged. The name is trimmed inside the brackets: "[ Main ]" names Main.
        if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
            Section s;
            s.name = QString::fromUtf8(trimmed.mid(1, trimmed.size() - 2)).trimmed();
            s.hasHeader = true;
            s.lines.push_back(Line{raw, {}, {}});
            m_sections.push_back(std::move(s));
            continue;
        }
        Line line{raw, {}, {}};
        const qsizetype eq = raw.indexOf('=');
        // An '=' makes a key line only after at least one character and outside ';' comments, so
        // "=x" and "; a=b" carry no key. "  =x" also ends with an empty key after trimming and is
        // treated like a comment.
        if (eq > 0 && !trimmed.startsWith(';')) {
            line.key = QString::fromUtf8(raw.left(eq)).trimmed();
            line.value = QString::fromUtf8(raw.mid(eq + 1)).trimmed();
        }
        m_sections.back().lines.push_back(std::move(line));
    }
}

// Every line, the last one included, is followed by the file's line end. Lines before the first
// header come from the headerless first section.
QByteArray IniFile::toText() const {
    QByteArray out;
    for (const Section& s : m_sections) {
        for (const Line& l : s.lines) {
            out += l.raw;
            out += m_eol;
        }
    }
    return out;
}

IniFile::Section* IniFile::findSection(const QString& name) {
    for (Section& s : m_sections)
        if (s.hasHeader && sameName(s.name, name))
            return &s;
    return nullptr;
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
    // The const overload reuses the non-const search; nothing is changed through the cast.
    return const_cast<IniFile*>(this)->findSection(name);
}

const IniFile::Line* IniFile::findKey(const Section& s, const QString& key) {
    for (const Line& l : s.lines)
        if (!l.key.isEmpty() && sameName(l.key, key))
            return &l;
    return nullptr;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const Section* s = findSection(section);
    const Line* l = s ? findKey(*s, key) : nullptr;
    return l ? l->value : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return readInt(section, key, def ? 1 : 0) != 0;
}

int IniFile::readInt(const QString& section, const QString& key, int def) const {
    const Section* s = findSection(section);
    const Line* l = s ? findKey(*s, key) : nullptr;
    if (!l)
        return def;
    bool ok = false;
    const QString& v = l->value;
    // A "0x" prefix, in any case, reads the rest as hexadecimal, otherwise the value is read as
    // decimal; "0x1F" gives 31.
    int value = (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? v.mid(2).toInt(&ok, 16) : v.toInt(&ok, 10));
    if (!ok) {
        // Colours are 32-bit values that may not fit a signed int.
        const qint64 wide = v.toLongLong(&ok, 10);
        // A decimal value from 2^31 to 2^32-1 wraps into a negative int: "4294967295" gives -1.
        if (ok && wide >= 0 && wide <= 0xFFFFFFFFLL)
            value = static_cast<int>(static_cast<quint32>(wide));
    }
    return ok ? value : def;
}

IniFile::Section& IniFile::sectionForWrite(const QString& name) {
    if (Section* s = findSection(name))
        return *s;
    // A new section goes at the end of the file. It is preceded by a blank separator line unless
    // the last line is already blank or the file has no lines at all.
    Section& last = m_sections.back();
    if (!last.lines.empty() && !last.lines.back().raw.trimmed().isEmpty())
        last.lines.push_back(Line{});
    Section s;
    s.name = name;
    s.hasHeader = true;
    s.lines.push_back(Line{'[' + name.toUtf8() + ']', {}, {}});
    m_sections.push_back(std::move(s));
    return m_sections.back();
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    // A value cannot span lines in this format.
    QString clean = value;
    // "a\r\nb" is stored as "a  b", with two spaces.
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    Section& s = sectionForWrite(section);
    for (Line& l : s.lines) {
        if (!l.key.isEmpty() && sameName(l.key, key)) {
            // An unchanged value leaves the line's bytes and the dirty flag alone, so its original
            // spacing and encoding survive.
            if (l.value == clean)
                return;
            l.value = clean;
            // A changed line is rebuilt from the stored key, so "  Size = 3" becomes "Size=4" and
            // keeps the key's original case.
            l.raw = (l.key + QLatin1Char('=') + clean).toUtf8();
            m_dirty = true;
            return;
        }
    }
    // New keys go after the section's last key, before trailing blank lines.
    auto pos = s.lines.end();
    // Stopping at begin()+1 keeps the insert below the header line, which every section returned
    // by sectionForWrite has as its first line.
    while (pos != s.lines.begin() + 1 && std::prev(pos)->raw.trimmed().isEmpty())
        --pos;
    s.lines.insert(pos, Line{(key + QLatin1Char('=') + clean).toUtf8(), key, clean});
    m_dirty = true;
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeInt(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

bool IniFile::hasSection(const QString& section) const {
    return findSection(section) != nullptr;
}

bool IniFile::hasKey(const QString& section, const QString& key) const {
    const Section* s = findSection(section);
    return s && findKey(*s, key);
}

QStringList IniFile::sections() const {
    QStringList out;
    for (const Section& s : m_sections)
        if (s.hasHeader)
            out << s.name;
    return out;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList out;
    if (const Section* s = findSection(section))
        for (const Line& l : s->lines)
            if (!l.key.isEmpty())
                out << l.key;
    return out;
}

void IniFile::eraseSection(const QString& section) {
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it) {
        if (it->hasHeader && sameName(it->name, section)) {
            // Only the first section of that name goes, header and body together. A later
            // duplicate stays in the file and becomes the one found.
            m_sections.erase(it);
            m_dirty = true;
            return;
        }
    }
}

QStringList IniFile::sectionLines(const QString& section) const {
    QStringList out;
    if (const Section* s = findSection(section))
        for (std::size_t i = 1; i < s->lines.size(); ++i)
            if (!s->lines[i].raw.trimmed().isEmpty())
                out << QString::fromUtf8(s->lines[i].raw);
    return out;
}

void IniFile::setSectionLines(const QString& section, const QStringList& lines) {
    Section& s = sectionForWrite(section);
    // The new body starts with the section's existing header line.
    std::vector<Line> body{s.lines.front()};
    for (const QString& text : lines) {
        if (containsBreak(text))
            continue;
        // A line that stays keeps its bytes as read.
        QByteArray raw = text.toUtf8();
        // Old bytes are decoded as UTF-8 before the comparison. A line taken from sectionLines and
        // passed back unchanged therefore matches and keeps its own bytes; with several matches,
        // the last one's bytes are used.
        for (std::size_t i = 1; i < s.lines.size(); ++i)
            if (QString::fromUtf8(s.lines[i].raw) == text)
                raw = s.lines[i].raw;
        Line line{raw, {}, {}};
        const qsizetype eq = raw.indexOf('=');
        if (eq > 0 && !raw.trimmed().startsWith(';')) {
            line.key = QString::fromUtf8(raw.left(eq)).trimmed();
            line.value = QString::fromUtf8(raw.mid(eq + 1)).trimmed();
        }
        body.push_back(std::move(line));
    }
    // Keep the blank line that separated it from the next section.
    if (&s != &m_sections.back())
        body.push_back(Line{});
    std::vector<QByteArray> before, after;
    for (const Line& l : s.lines)
        before.push_back(l.raw);
    for (const Line& l : body)
        after.push_back(l.raw);
    // Comparing raw bytes means a call that reproduces the section exactly does not mark the file
    // dirty.
    if (before != after) {
        s.lines = std::move(body);
        m_dirty = true;
    }
}

void IniFile::deleteKey(const QString& section, const QString& key) {
    Section* s = findSection(section);
    if (!s)
        return;
    for (auto it = s->lines.begin(); it != s->lines.end(); ++it) {
        if (!it->key.isEmpty() && sameName(it->key, key)) {
            // Only the first matching key line is removed; a later duplicate becomes the one that
            // is read.
            s->lines.erase(it);
            m_dirty = true;
            return;
        }
    }
}

QString IniFile::writeError(const QString& path) {
    return QStringLiteral("Unable to write to %1").arg(path);
}

bool IniFile::save(QString* error) const {
    // A clean file that exists is not rewritten. A missing one is written even when clean, which
    // creates it with the current content.
    if (!m_dirty && QFileInfo(m_path).isFile())
        return true;
    // The registry check also catches a path another loader in this process failed to read, not
    // only this object's last load.
    if (m_unreadable || isUnreadableFile(m_path))
        return true; // the user was told at start-up; their file stays as it is
    const QByteArray text = toText();
    QString reason;
    // An empty path is reported as a write failure without calling safeSave.
    if (m_path.isEmpty() ||
        !safeSave(
            m_path, [&text](QIODevice& out) { return out.write(text) == text.size(); }, {}, &reason)) {
        if (error)
            *error = reason.isEmpty() ? writeError(m_path) : writeError(m_path) + QStringLiteral(" (") + reason + ')';
        return false;
    }
    // m_dirty is mutable so that a const save can clear it after a successful write.
    m_dirty = false;
    return true;
}

bool IniFile::update(const QString& path, const std::function<void(IniFile&)>& change, QString* error) {
    // The constructor reads the file from disk now, so keys another instance wrote since this
    // process loaded its own copy are kept, and change applies on top of them.
    IniFile ini(path);
    change(ini);
    return ini.save(error);
}

} // namespace cm
