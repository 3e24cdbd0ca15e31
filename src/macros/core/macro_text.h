#pragma once
// The macro's text form, edited by Edit Macro: "macro NAME", "begin", one
// event a line (two blanks first), "end"; lines separated by CR LF.
#include "macros/core/macro_event.h"

namespace cm {

QString macroToText(const QString& name, const MacroEvents& events);
// One event's line without the leading blanks.
QString macroEventText(const MacroEvent& event);

// Reads the events back; lines that do not start with a command identifier
// (or a command number) are ignored. A repeat count outside 1-255 fails the
// whole text: events untouched, false, error names the line.
bool macroFromText(const QString& text, MacroEvents* events, QString* error = nullptr);

} // namespace cm
