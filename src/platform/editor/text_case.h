#pragma once
// Case changes of the editor's case commands.
#include <QString>

namespace cm {

QString toggleCase(const QString& text);
// First letter of every word upper case, the rest lower case.
QString titleCase(const QString& text);

} // namespace cm
