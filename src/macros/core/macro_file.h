#pragma once
// The ".clm" macro file: a little-endian 32-bit event count, then one
// record per event whose layout follows from its command code.
#include "macros/core/macro_event.h"

namespace cm {

QByteArray writeMacroEvents(const MacroEvents& events);

struct MacroReadResult {
    MacroEvents events;
    // False when a record was cut short or malformed; events holds those before it.
    bool complete = true;
};
// Reads the announced number of events or up to the end of the data,
// whichever comes first; stops at the first bad record.
MacroReadResult readMacroEvents(const QByteArray& data);

// Whole-file operations; error (optional) says what failed.
bool loadMacroFile(const QString& path, MacroEvents* events, QString* error = nullptr);
bool saveMacroFile(const QString& path, const MacroEvents& events, QString* error = nullptr);

} // namespace cm
