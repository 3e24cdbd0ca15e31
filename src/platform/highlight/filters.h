#pragma once
// File-dialog filters ("description|masks|description|masks") and the
// choice of a highlighter by file extension.
#include <QString>
#include <QStringList>

namespace cm {

// The filters of the listed highlighters joined by "|", ending in "|";
// empty filters are skipped.
QString joinHighlighterFilters(const QStringList& filtersInListOrder);
// "All files (*.*)|*.*" followed by the joined filters without the final "|".
QString openDialogFilter(const QString& joinedFilters);
// Qt's form of a filter: entries joined by ";;", each the description
// followed by its masks in parentheses, space separated, as patterns that
// ignore case; "*.*" means every file. Show the dialog with
// QFileDialog::HideNameFilterDetails so that users see the descriptions
// as written.
QString toQtFileDialogFilter(const QString& filter);
QStringList toQtNameFilters(const QString& filter);

// The index of the first filter whose masks hold the extension (with its
// dot, any case) at its first occurrence followed by ";" or the end; -1
// for none or an empty extension.
int filterIndexForExtension(const QStringList& filtersInListOrder, const QString& extension);

// The extensions of all masks of the filters, each once (case ignored),
// in order: "*.pas" gives ".pas".
QStringList knownExtensions(const QStringList& filtersInComponentOrder);

} // namespace cm
