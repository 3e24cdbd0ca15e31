#pragma once
// The freedesktop key files the file associations edit (mimeapps.list, a
// desktop entry), changed line by line: every line we do not touch keeps
// its bytes, a new file uses LF, and a section we add is appended without
// a blank line, so that taking our lines out again restores the file.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace cm {

class DesktopIni {
public:
    static DesktopIni fromText(const QByteArray& text);
    QByteArray toText() const;

    // Group and key names compare exactly, as the format says.
    bool hasGroup(const QString& group) const;
    std::optional<QString> value(const QString& group, const QString& key) const;
    // Replaces the value in place, or adds the key at the end of the group,
    // or appends the group.
    void setValue(const QString& group, const QString& key, const QString& value);
    void removeKey(const QString& group, const QString& key);
    // Removes the group when it holds no line besides its header; true when
    // it was removed from the very end of the file.
    bool removeGroupIfEmpty(const QString& group);
    // Whether the text ends with a line break (a group appended to a file
    // without one adds it).
    bool endsWithLineBreak() const { return m_finalEol; }
    void setEndsWithLineBreak(bool on) { m_finalEol = on; }

private:
    struct Line {
        QByteArray raw;
        QString group; // the group the line belongs to (its own name for a header)
        QString key;   // empty for headers, comments and blank lines
        bool header = false;
    };
    int findKey(const QString& group, const QString& key) const;

    std::vector<Line> m_lines;
    QByteArray m_eol = "\n";
    bool m_finalEol = true;
};

// Desktop Entry "Exec" values: the program as one argument, quoted when it
// needs it, with the backslash escapes of quoted arguments and of string
// values (line breaks and tabs as \n, \r, \t), and "%" doubled. The value
// is always one line.
QString desktopExecProgram(const QString& program);
// False when text holds a control character a key file value cannot carry
// even escaped (any but line feed, carriage return and tab).
bool desktopValueAllows(const QString& text);
// The program (first argument) of an Exec value; empty when malformed.
QString programOfDesktopExec(const QString& exec);

} // namespace cm
