/*
 * Works out indentation and auto-closing characters from line text alone. indentFamilyOf maps a
 * highlighter language name to a family. opensBlock strips a trailing comment with codeOf and
 * applies that family's test, and indentAfterBreak adds one level when the test passes. Indents
 * are measured in columns by columnsOf and rebuilt as tabs or spaces by indentOfColumns, so
 * indentAfterBreak and dedent change a level whatever mix of tabs and spaces the line had.
 */
#include "editing/core/smart_indent.h"

#include <QRegularExpression>
#include <QStringList>

namespace cm {

namespace {

int columnsOf(const QString& indent, int tabWidth) {
    int col = 0;
    for (const QChar c : indent)
        col = c == QLatin1Char('\t') ? (col / tabWidth + 1) * tabWidth : col + 1;
    return col;
}

QString indentOfColumns(int columns, const IndentUnit& unit) {
    if (!unit.tabs)
        return QString(columns, QLatin1Char(' '));
    // Full levels become tabs and the remainder becomes spaces, so 10 columns at width 4 give two
    // tabs and two spaces.
    return QString(columns / unit.width, QLatin1Char('\t')) + QString(columns % unit.width, QLatin1Char(' '));
}

// The line without a trailing comment of the family and trailing blanks.
// Comment starts inside strings are rare at a block's opening line; they
// are not told apart.
QString codeOf(IndentFamily family, const QString& line) {
    QString code = line;
    qsizetype cut = -1;
    switch (family) {
    case IndentFamily::CFamily:
        cut = code.indexOf(QLatin1String("//"));
        break;
    case IndentFamily::Python:
        cut = code.indexOf(QLatin1Char('#'));
        break;
    case IndentFamily::Pascal:
        cut = code.indexOf(QLatin1String("//"));
        // Pascal's brace comment and "//" both end the code, whichever of them comes first.
        if (const qsizetype brace = code.indexOf(QLatin1Char('{')); brace >= 0 && (cut < 0 || brace < cut))
            cut = brace;
        break;
    default:
        break;
    }
    if (cut >= 0)
        code.truncate(cut);
    // A block comment closing the line: "{ /* ... */".
    if (family == IndentFamily::CFamily && code.trimmed().endsWith(QLatin1String("*/"))) {
        const qsizetype open = code.lastIndexOf(QLatin1String("/*"));
        if (open >= 0)
            code.truncate(open);
    }
    while (!code.isEmpty() && code.back().isSpace())
        code.chop(1);
    return code;
}

bool opensMarkup(const QString& line) {
    // The last tag of the line: an opening one, not self-closed, not a void
    // element, and not closed again on the same line.
    static const QRegularExpression tag(QStringLiteral(R"(<(/?)([A-Za-z][\w:.-]*)[^<>]*?(/?)>\s*$)"));
    const QRegularExpressionMatch m = tag.match(line);
    // Capture 1 is the slash of a closing tag and capture 3 the slash of a self-closed one.
    // Because the match is anchored at the line's end, "<b>x</b>" meets the closing tag and
    // returns false.
    if (!m.hasMatch() || !m.captured(1).isEmpty() || !m.captured(3).isEmpty())
        return false;
    static const QStringList voids = {"area",  "base", "br",   "col",   "embed",  "hr",    "img",
                                      "input", "link", "meta", "param", "source", "track", "wbr"};
    // The void test ignores case, so "<BR>" opens nothing.
    return !voids.contains(m.captured(2).toLower());
}

} // namespace

IndentFamily indentFamilyOf(const QString& language) {
    static const QStringList cFamily = {"C++",        "Java",      "Javascript", "PHP",
                                        "Perl",       "CORBA IDL", "Unreal",     "Cascading style sheets",
                                        "AWK Script", "Tcl/Tk"};
    static const QStringList pascal = {"ObjectPascal", "Inno Setup script", "Modula 3"};
    if (cFamily.contains(language, Qt::CaseInsensitive))
        return IndentFamily::CFamily;
    if (language.compare(QLatin1String("Python"), Qt::CaseInsensitive) == 0)
        return IndentFamily::Python;
    if (pascal.contains(language, Qt::CaseInsensitive))
        return IndentFamily::Pascal;
    if (language.compare(QLatin1String("HTML document"), Qt::CaseInsensitive) == 0)
        return IndentFamily::Markup;
    return IndentFamily::Plain;
}

QString leadingWhitespace(const QString& line) {
    qsizetype i = 0;
    while (i < line.size() && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
        ++i;
    return line.left(i);
}

bool opensBlock(IndentFamily family, const QString& line) {
    const QString code = codeOf(family, line);
    switch (family) {
    case IndentFamily::CFamily:
        return code.endsWith(QLatin1Char('{'));
    case IndentFamily::Python:
        return code.endsWith(QLatin1Char(':'));
    case IndentFamily::Pascal: {
        // The keyword must end the code and follow the line start or a non-word character, so
        // "begin" counts but "xbegin" does not.
        static const QRegularExpression opener(QStringLiteral(R"((?:^|[^\w])(begin|repeat|record|try)$)"),
                                               QRegularExpression::CaseInsensitiveOption);
        return opener.match(code).hasMatch();
    }
    case IndentFamily::Markup:
        return opensMarkup(code);
    case IndentFamily::Plain:
        break;
    }
    return false;
}

QString indentAfterBreak(IndentFamily family, const QString& before, const IndentUnit& unit) {
    const QString indent = leadingWhitespace(before);
    // A line that opens nothing passes its indentation on unchanged, with tabs and spaces as they
    // were.
    if (!opensBlock(family, before))
        return indent;
    // Example with four spaces per level: "    if (x) {" gives 4 + 4 = 8 columns, which is eight
    // spaces.
    return indentOfColumns(columnsOf(indent, unit.width) + unit.width, unit);
}

QString dedent(const QString& indent, const IndentUnit& unit) {
    const int columns = columnsOf(indent, unit.width);
    // Back to the previous level stop, so an odd indent lines up again.
    const int target = columns <= 0 ? 0 : (columns - 1) / unit.width * unit.width;
    return indentOfColumns(target, unit);
}

std::optional<QString> indentAfterTyping(IndentFamily family, const QString& before, QChar typed,
                                         const IndentUnit& unit) {
    if (family != IndentFamily::CFamily || typed != QLatin1Char('}'))
        return std::nullopt;
    const QString indent = leadingWhitespace(before);
    // The line must be its indentation plus the single typed character, and an empty indentation
    // has no level to remove.
    if (indent.isEmpty() || before.size() != indent.size() + 1)
        return std::nullopt; // not at the start of the line
    return dedent(indent, unit);
}

QChar autoCloser(QChar typed, QChar left, QChar right) {
    // Only where nothing follows that the pair would swallow.
    const bool open = right.isNull() || right.isSpace() || QStringLiteral(")]};,").contains(right);
    if (!open)
        return {};
    switch (typed.unicode()) {
    case '(':
        return QLatin1Char(')');
    case '[':
        return QLatin1Char(']');
    case '{':
        return QLatin1Char('}');
    case '"':
    case '\'':
        // Not after a word (an apostrophe in "don't") or a backslash.
        if (!left.isNull() && (left.isLetterOrNumber() || left == QLatin1Char('_') || left == QLatin1Char('\\')))
            return {};
        return typed;
    default:
        return {};
    }
}

} // namespace cm
