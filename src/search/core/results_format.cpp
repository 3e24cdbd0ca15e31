/*
 * Builds each Results line by plain concatenation, with search texts and file names in double
 * quotes, and reads links back: matchLine writes "file (index): text" and parseLink takes the file
 * and number out of that shape.
 */
#include "search/core/results_format.h"

#include <cstdio>

namespace cm::results {

namespace {
QString q(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}
} // namespace

QString separator() {
    return QStringLiteral(" ");
}

QString findHeader(const QString& text, const QString& file) {
    return QStringLiteral("Found ") + q(text) + QStringLiteral(" in ") + q(file) + QLatin1Char(':');
}

QString replaceHeader(const QString& text, const QString& file) {
    return QStringLiteral("Replaced ") + q(text) + QStringLiteral(" in ") + q(file) + QLatin1Char(':');
}

QString matchLine(const QString& file, qint64 index, const QString& line) {
    // One allocation: runs with a million hits make a million of these.
    char digits[24];
    // snprintf fills a stack buffer, so the number costs no heap allocation; n is the digit count,
    // at most 20 for a 64-bit value.
    const int n = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(index));
    QString out;
    // The exact length: 5 is the two characters of " (" plus the three of "): ". Example: "a.txt",
    // 41 and "x" give "a.txt (41): x", 13 characters.
    out.reserve(file.size() + n + 5 + line.size());
    out.append(file);
    out.append(QLatin1StringView(" ("));
    out.append(QLatin1StringView(digits, n));
    out.append(QLatin1StringView("): "));
    out.append(line);
    return out;
}

QString findFooter(const QString& text, const QString& file, quint64 lines, quint64 occurrences) {
    return QStringLiteral("Found ") + q(text) + QStringLiteral(" in ") + q(file) + QStringLiteral(" on ") +
           QString::number(lines) + QStringLiteral(" lines, total occurances: ") + QString::number(occurrences);
}

QString replaceFooter(const QString& text, const QString& file, quint64 lines, quint64 replacements) {
    return QStringLiteral("Replaced ") + q(text) + QStringLiteral(" in ") + q(file) + QStringLiteral(" on ") +
           QString::number(lines) + QStringLiteral(" lines, total replacements: ") + QString::number(replacements);
}

QString writeError(const QString& file) {
    return QStringLiteral("Error: Unable to write file ") + q(file);
}

QString skippedModified(const QString& file) {
    return QStringLiteral("Skipped ") + q(file) + QStringLiteral(": it is open with unsaved changes");
}

QStringList findTotals(const QString& text, quint64 lines, quint64 occurrences) {
    return {separator(),
            QStringLiteral("String ") + q(text) + QStringLiteral(" found on a total of ") + QString::number(lines) +
                QStringLiteral(" line(s)"),
            QStringLiteral("Total occurances of ") + q(text) + QStringLiteral(": ") + QString::number(occurrences) +
                QStringLiteral(" time(s)")};
}

QStringList replaceTotals(const QString& text, quint64 lines, quint64 replacements) {
    return {separator(),
            QStringLiteral("String ") + q(text) + QStringLiteral(" replaced on a total of ") + QString::number(lines) +
                QStringLiteral(" line(s)"),
            QStringLiteral("Total replacements of ") + q(text) + QStringLiteral(": ") + QString::number(replacements) +
                QStringLiteral(" time(s)")};
}

bool parseLink(const QString& line, Link* link) {
    *link = {};
    // Only the first "):" is used, so the matched text after it may contain "):" freely.
    const qsizetype p = line.indexOf(QStringLiteral("):"));
    if (p < 0 || !line.contains(QLatin1Char('(')))
        return false;
    // Searching backward from p finds the "(" nearest before the "):"; a "(" only after it gives
    // -1.
    const qsizetype open = line.lastIndexOf(QLatin1Char('('), p);
    if (open < 0)
        return false;
    bool ok = false;
    // A non-number inside, as in "f (x): y", still gives a link, with hasLine false.
    link->line = line.mid(open + 1, p - open - 1).trimmed().toInt(&ok);
    link->hasLine = ok;
    // Drops the space written before "(". Tracing "a.txt (41): x": p is 9, open is 6, the number
    // is "41" and the file is the first five characters, "a.txt".
    link->file = open > 0 ? line.left(open - 1) : QString();
    return true;
}

} // namespace cm::results
