#pragma once
// The program's help: one HTML page per topic under share/calamint/help,
// named after the topic ("Editor.html", "CompareFilesdialog.html"), with
// "index.html" as the contents.
#include <QString>

namespace cm {

QString helpFolder();
// The page of a topic; names match without regard to case. An empty or
// unknown topic gives the contents page; empty when the folder has none.
QString helpPageFor(const QString& folder, const QString& topic);
// Whether the folder has a page of the topic's own.
bool hasHelpPage(const QString& folder, const QString& topic);

} // namespace cm
