#pragma once
// One recorded editor command of a keyboard macro, and the 8-bit/UTF-8
// rules for the characters and strings it carries.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace cm {

// The record class follows from the command code.
enum class MacroEventKind { Basic, Character, Position, String };
MacroEventKind macroEventKind(int command);

struct MacroEvent {
    quint16 command = 0;
    quint8 count = 1;  // repeat count
    QString text;      // Character: one ANSI character; String: the string
    qint32 column = 0; // Position only
    qint32 line = 0;

    MacroEventKind kind() const { return macroEventKind(command); }
    bool operator==(const MacroEvent&) const = default;

    static MacroEvent basic(int command, int count = 1);
    // A character outside the 8-bit ANSI set becomes a string event.
    static MacroEvent character(const QString& ch, int count = 1);
    static MacroEvent string(const QString& text, int count = 1);
    static MacroEvent position(int command, int column, int line, int count = 1);
};

using MacroEvents = QList<MacroEvent>;

// True when the one character (one code point) has an ANSI byte.
bool isAnsiCharacter(const QString& ch, uchar* byte = nullptr);
// String payload bytes: ANSI when that reads back unambiguously, else UTF-8.
QByteArray encodeMacroString(const QString& text);
// UTF-8 when the bytes are valid UTF-8, else ANSI.
QString decodeMacroString(const QByteArray& bytes);

} // namespace cm
