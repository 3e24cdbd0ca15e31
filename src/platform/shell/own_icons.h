#pragma once
// The icons the program ships: its own, and those of toolbar commands the
// desktop's icon theme lacks, drawn in a light and a dark variant.
#include <QIcon>
#include <QString>

namespace cm {

QIcon programIcon();
// The theme's icon of that name (or its "-symbolic" form), else ours in the
// variant for the palette of the moment; null when neither exists.
QIcon commandIcon(const QString& name);
// Ours alone (tests, and the check that every toolbar command has one).
bool hasOwnIcon(const QString& name);

} // namespace cm
