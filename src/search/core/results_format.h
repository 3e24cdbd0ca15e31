#pragma once
// The lines of the Results window, word for word, and the rule that reads a
// file name and a line number back out of a line.
#include <QString>
#include <QStringList>

namespace cm::results {

QString separator();
QString findHeader(const QString& text, const QString& file);
QString replaceHeader(const QString& text, const QString& file);
// index is 0-based, as shown.
QString matchLine(const QString& file, qint64 index, const QString& line);
QString findFooter(const QString& text, const QString& file, quint64 lines, quint64 occurrences);
QString replaceFooter(const QString& text, const QString& file, quint64 lines, quint64 replacements);
QString writeError(const QString& file);
QString skippedModified(const QString& file);
// The separator and both totals lines.
QStringList findTotals(const QString& text, quint64 lines, quint64 occurrences);
QStringList replaceTotals(const QString& text, quint64 lines, quint64 replacements);

struct Link {
    QString file; // may be empty
    bool hasLine = false;
    int line = 0; // as written: 0-based for match lines
};

// The double-click rule: a line with "(" and "):" names the text before the
// last "(" ahead of the first "):" (less the one character before it) and
// the number between them. False when the line has no such form.
bool parseLink(const QString& line, Link* link);

} // namespace cm::results
