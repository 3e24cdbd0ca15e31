#pragma once
// Tokens of plain text for export, printing and tests: no display needed.
// Positions count UTF-16 code units of the QString lines.
#include "platform/highlight/syntax.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace cm {

// Tokenizes one line that starts in `state`; returns the state at its end.
int tokenizeText(const Syntax& syntax, QStringView line, int state, std::vector<Token>* tokens);
// All lines of a text, each starting in the state the previous one left.
std::vector<std::vector<Token>> tokenizeLines(const Syntax& syntax, const QStringList& lines);

} // namespace cm
