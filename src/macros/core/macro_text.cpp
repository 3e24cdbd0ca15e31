/*
 * Converts a macro's events to and from the text form shown in Edit Macro. macroToText puts the
 * name line, then one indented line per event from macroEventText, then "end". macroFromText
 * splits the text into lines and reads each line's first word as a command identifier or number.
 * It then parses the rest of the line by the command's event kind. A count of 1 is never written,
 * and a missing count reads back as 1. Parsing fills a local list, which replaces the caller's
 * events only after every line has succeeded.
 */
#include "macros/core/macro_text.h"

#include "platform/editor/editor_commands.h"

#include <QStringList>
#include <optional>

namespace cm {

namespace {

// Commands without an identifier are written as their number.
QString commandText(int command) {
    const QString name = editorCommandName(command);
    return name.isEmpty() ? QString::number(command) : name;
}

int commandFromText(const QString& word) {
    const int named = editorCommandFromName(word);
    if (named >= 0)
        return named;
    bool ok = false;
    const int number = word.toInt(&ok);
    // A number is accepted only in 0-0xFFFF and without a leading plus. So "+5" and "70000" both
    // give -1, and macroFromText then skips the line.
    return ok && number >= 0 && number <= 0xFFFF && !word.startsWith(QLatin1Char('+')) ? number : -1;
}

QString countSuffix(int count) {
    // A count of 3 gives " 3", while a count of 1 (or less) gives nothing, so a single command is
    // written as its bare name.
    return count > 1 ? QStringLiteral(" %1").arg(count) : QString();
}

// A count text: 1 when it is no number; nullopt when it is a number outside 1-255.
std::optional<int> countFrom(const QString& text) {
    bool ok = false;
    // The text is trimmed first, so " 7" gives 7. An empty tail is not a number, so a line with no
    // count reads as 1.
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok)
        return 1;
    if (n < 1 || n > 255)
        return std::nullopt;
    return int(n);
}

int numberOr1(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 1;
}

QString trimBlanks(const QString& line) {
    qsizetype start = 0, end = line.size();
    // Only space, tab and CR are stripped. CR matters because macroFromText splits on LF alone, so
    // text with CR LF line ends leaves a CR at the end of each line.
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r'); };
    while (start < end && blank(line[start]))
        ++start;
    while (end > start && blank(line[end - 1]))
        --end;
    return line.mid(start, end - start);
}

// The first code point of a text (a surrogate pair stays whole).
qsizetype firstCharLength(const QString& text) {
    return text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate() ? 2 : 1;
}

std::optional<MacroEvent> parsePosition(int command, const QString& rest) {
    const qsizetype open = rest.indexOf(QLatin1Char('('));
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    const qsizetype close = comma >= 0 ? rest.indexOf(QLatin1Char(')'), comma) : -1;
    if (open < 0 || comma < open || close < 0)
        return MacroEvent::position(command, 0, 0);
    const auto count = countFrom(rest.mid(close + 1));
    if (!count)
        return std::nullopt;
    return MacroEvent::position(command, numberOr1(rest.mid(open + 1, comma - open - 1)),
                                numberOr1(rest.mid(comma + 1, close - comma - 1)), *count);
}

std::optional<MacroEvent> parseString(const QString& rest) {
    const qsizetype first = rest.indexOf(QLatin1Char('\''));
    const qsizetype last = rest.lastIndexOf(QLatin1Char('\''));
    QString text;
    QString tail = rest;
    if (first >= 0) {
        // The text between the first and the last quote is taken, with doubled quotes undone:
        // "'it''s' 2" gives it's with count 2. With only one quote, the text stays empty and
        // whatever follows that quote is read as the count.
        if (last > first)
            text = rest.mid(first + 1, last - first - 1).replace(QStringLiteral("''"), QStringLiteral("'"));
        tail = rest.mid(last + 1);
    }
    const auto count = countFrom(tail);
    if (!count)
        return std::nullopt;
    return MacroEvent::string(text, *count);
}

} // namespace

QString macroEventText(const MacroEvent& e) {
    switch (e.kind()) {
    case MacroEventKind::Basic:
        return commandText(e.command) + countSuffix(e.count);
    case MacroEventKind::Character:
        return QStringLiteral("ecChar ") + e.text + countSuffix(e.count);
    case MacroEventKind::Position:
        // The count stands both before and after the position.
        return commandText(e.command) + countSuffix(e.count) + QStringLiteral(" (%1, %2)").arg(e.column).arg(e.line) +
               countSuffix(e.count);
    case MacroEventKind::String: {
        QString quoted = e.text;
        // Quotes inside the text are doubled, so that parseString can take the last quote on the
        // line as the closing one.
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QStringLiteral("ecString '") + quoted + QLatin1Char('\'') + countSuffix(e.count);
    }
    }
    // Reached only for a kind outside the enum. macroToText drops such empty results instead of
    // writing a blank line.
    return {};
}

QString macroToText(const QString& name, const MacroEvents& events) {
    QStringList lines{QStringLiteral("macro ") + name, QStringLiteral("begin")};
    for (const MacroEvent& e : events) {
        const QString text = macroEventText(e);
        if (!text.isEmpty())
            lines << QStringLiteral("  ") + text;
    }
    lines << QStringLiteral("end");
    return lines.join(QStringLiteral("\r\n"));
}

bool macroFromText(const QString& text, MacroEvents* events, QString* error) {
    MacroEvents out;
    // Splitting on LF alone accepts both LF and CR LF text, because trimBlanks removes the
    // leftover CR.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = trimBlanks(lines[i]);
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        const QString word = blank < 0 ? line : line.left(blank);
        // Empty lines and lines whose first word is not a command, such as "macro NAME", "begin"
        // and "end", give -1 and are skipped.
        const int command = word.isEmpty() ? -1 : commandFromText(word);
        if (command < 0)
            continue;
        // rest begins after the word and one blank. When the word is the whole line, mid starts
        // past the end and gives an empty string.
        const QString rest = line.mid(word.size() + 1);
        std::optional<MacroEvent> event;
        switch (macroEventKind(command)) {
        case MacroEventKind::Basic:
            if (const auto count = countFrom(rest))
                event = MacroEvent::basic(command, *count);
            break;
        case MacroEventKind::Character: {
            // A space is written as "ecChar " plus a space, and trimBlanks strips both, so an
            // empty rest means a space. "ecChar   3" still works: rest is "  3", the character is
            // its first blank, and " 3" is read as the count.
            const QString ch = rest.isEmpty() ? QStringLiteral(" ") : rest.left(firstCharLength(rest));
            if (const auto count = countFrom(rest.mid(ch.size())))
                event = MacroEvent::character(ch, *count);
            break;
        }
        case MacroEventKind::Position:
            event = parsePosition(command, rest);
            break;
        case MacroEventKind::String:
            event = parseString(rest);
            break;
        }
        // Only countFrom can yield nullopt on any path, so the message can always blame the count.
        // Returning here leaves *events untouched, because out is never assigned.
        if (!event) {
            if (error)
                *error = QStringLiteral("Line %1: the repeat count must be 1 to 255.").arg(i + 1);
            return false;
        }
        out.append(*event);
    }
    *events = out;
    return true;
}

} // namespace cm
