#pragma once
// The longest run of ASCII characters that every match of a regular
// expression must contain, so files and lines without it are passed over
// before the expression runs. Conservative: patterns it does not fully
// understand (inline options, alternatives at the top, \Q...\E, numeric
// escapes) give none. Caseless, the run is folded to lower case and holds
// no "k" or "s" (their case partners lie outside ASCII).
#include <QByteArray>
#include <QString>

namespace cm {

QByteArray requiredLiteral(const QString& pattern, bool caseless);

} // namespace cm
