/*
 * Reads and edits key=value text with [group] headers while keeping every line as its raw bytes.
 * Each line is tagged with its group, its key and whether it is a header, so edits rewrite or
 * insert single lines and untouched lines come back byte for byte from toText. The line ending is
 * taken from the first line and the final line break is remembered. The free functions quote a
 * program into an Exec-style value, check a value for control characters and take the program back
 * out of such a value.
 */
#include "tools/core/desktop_ini.h"

namespace cm {

DesktopIni DesktopIni::fromText(const QByteArray& text) {
    DesktopIni ini;
    const qsizetype firstLf = text.indexOf('\n');
    // CRLF is chosen only when the first LF follows a CR: "a\r\nb\n" gives CRLF, and text with no
    // LF gives LF.
    ini.m_eol = firstLf > 0 && text.at(firstLf - 1) == '\r' ? "\r\n" : "\n";
    ini.m_finalEol = text.isEmpty() || text.endsWith('\n');
    QList<QByteArray> raws = text.split('\n');
    // Splitting "a\nb\n" yields "a", "b" and an empty tail; dropping the tail keeps it from
    // becoming a line.
    if (raws.size() > 0 && raws.last().isEmpty())
        raws.removeLast();
    QString group;
    for (QByteArray raw : raws) {
        // A CR is stripped only in CRLF files; in an LF file it stays part of the raw line.
        if (raw.endsWith('\r') && ini.m_eol == "\r\n")
            raw.chop(1);
        Line line{raw, group, {}, false};
        const QByteArray trimmed = raw.trimmed();
        // Lines before any header carry the empty group.
        if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
            group = QString::fromUtf8(trimmed.mid(1, trimmed.size() - 2));
            line.group = group;
            line.header = true;
        } else if (!trimmed.startsWith('#')) {
            // A key needs text before the first '=', so "=x" and "#" lines get none.
            const qsizetype eq = raw.indexOf('=');
            if (eq > 0)
                line.key = QString::fromUtf8(raw.left(eq).trimmed());
        }
        ini.m_lines.push_back(std::move(line));
    }
    return ini;
}

QByteArray DesktopIni::toText() const {
    QByteArray out;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        out += m_lines[i].raw;
        // A line ending follows every line but the last, and the last too when the text ended with
        // one.
        if (i + 1 < m_lines.size() || m_finalEol)
            out += m_eol;
    }
    return out;
}

bool DesktopIni::hasGroup(const QString& group) const {
    for (const Line& l : m_lines)
        if (l.header && l.group == group)
            return true;
    return false;
}

int DesktopIni::findKey(const QString& group, const QString& key) const {
    // The first match wins when a key repeats, and header lines never match.
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (!m_lines[i].header && m_lines[i].group == group && m_lines[i].key == key)
            return int(i);
    return -1;
}

std::optional<QString> DesktopIni::value(const QString& group, const QString& key) const {
    const int i = findKey(group, key);
    if (i < 0)
        return std::nullopt;
    const QByteArray& raw = m_lines[size_t(i)].raw;
    // The value is everything after the first '=', trimmed.
    return QString::fromUtf8(raw.mid(raw.indexOf('=') + 1).trimmed());
}

void DesktopIni::setValue(const QString& group, const QString& key, const QString& value) {
    const QByteArray raw = key.toUtf8() + '=' + value.toUtf8();
    if (const int i = findKey(group, key); i >= 0) {
        // The line is rewritten as key=value with no spaces, whatever its old layout was.
        m_lines[size_t(i)].raw = raw;
        return;
    }
    int last = -1; // the group's last non-blank line
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].group == group && (m_lines[i].header || !m_lines[i].raw.trimmed().isEmpty()))
            last = int(i);
    Line line{raw, group, key, false};
    // Inserting after the last non-blank line keeps blank separator lines after the new key.
    if (last >= 0) {
        m_lines.insert(m_lines.begin() + last + 1, std::move(line));
        return;
    }
    // A missing group is appended with its header at the end. The final line ending is forced so
    // the new last line ends with one.
    m_finalEol = true;
    m_lines.push_back(Line{'[' + group.toUtf8() + ']', group, {}, true});
    m_lines.push_back(std::move(line));
}

void DesktopIni::removeKey(const QString& group, const QString& key) {
    if (const int i = findKey(group, key); i >= 0)
        m_lines.erase(m_lines.begin() + i);
}

bool DesktopIni::removeGroupIfEmpty(const QString& group) {
    int header = -1;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        // Any other line in the group, even a blank or comment line, keeps the group. Only the
        // first header is erased, and true means it was the last line.
        if (m_lines[i].group != group)
            continue;
        if (m_lines[i].header && header < 0)
            header = int(i);
        else if (!m_lines[i].header)
            return false;
    }
    if (header < 0)
        return false;
    const bool last = size_t(header) + 1 == m_lines.size();
    m_lines.erase(m_lines.begin() + header);
    return last;
}

QString desktopExecProgram(const QString& program) {
    static const QString reserved = QStringLiteral(" \t\n\r\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (const QChar c : program)
        quote = quote || reserved.contains(c);
    QString arg;
    if (quote) {
        arg = QStringLiteral("\"");
        for (const QChar c : program) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                arg += u'\\';
            arg += c;
        }
        arg += u'"';
    } else {
        arg = program;
    }
    // The string value's own escapes (a raw line break would end the value
    // and start a line of its own), then the field codes' "%".
    QString value;
    for (const QChar c : arg) {
        switch (c.unicode()) {
        case u'\\':
            value += QStringLiteral("\\\\");
            break;
        case u'\n':
            value += QStringLiteral("\\n");
            break;
        case u'\r':
            value += QStringLiteral("\\r");
            break;
        case u'\t':
            value += QStringLiteral("\\t");
            break;
        case u'%':
            value += QStringLiteral("%%");
            break;
        default:
            value += c;
        }
    }
    return value;
}

bool desktopValueAllows(const QString& text) {
    // Rejects DEL and control characters below 0x20, except LF, CR and TAB.
    for (const QChar c : text)
        if ((c.unicode() < 0x20 && c != u'\n' && c != u'\r' && c != u'\t') || c.unicode() == 0x7f)
            return false;
    return true;
}

QString programOfDesktopExec(const QString& exec) {
    // Undo the string value's escapes first.
    QString value;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        if (exec[i] == u'\\' && i + 1 < exec.size()) {
            const QChar n = exec[++i];
            value += n == u's'   ? QChar(u' ')
                     : n == u'n' ? QChar(u'\n')
                     : n == u't' ? QChar(u'\t')
                     : n == u'r' ? QChar(u'\r')
                                 : n;
        } else {
            value += exec[i];
        }
    }
    value = value.trimmed();
    QString program;
    // A quoted program runs to the closing quote, with a backslash taking the next character
    // literally; an unclosed quote yields an empty string. Tracing "a\\\\b": the first pass gives
    // "a\\b" and this loop gives a\b.
    if (value.startsWith(u'"')) {
        qsizetype i = 1;
        for (; i < value.size() && value[i] != u'"'; ++i) {
            if (value[i] == u'\\' && i + 1 < value.size())
                ++i;
            program += value[i];
        }
        if (i >= value.size())
            return {};
    } else {
        // Unquoted, the program is everything before the first space.
        program = value.section(u' ', 0, 0);
    }
    // Undoes the doubled percent signs last, after the quoting is removed.
    program.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return program;
}

} // namespace cm
