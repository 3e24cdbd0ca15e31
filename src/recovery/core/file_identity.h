#pragma once
// Which version of a file a recovery record's edits apply to.
#include "recovery/core/journal_format.h"

namespace cm::journal {

// Size, modification time and a hash of the file's bytes; size -1 when it
// cannot be read. Reads the whole file: call it off the UI thread for big ones.
BaseIdentity identifyFile(const QString& path);

// Size and modification time only (no hash): cheap.
BaseIdentity statFile(const QString& path);

// The hash of the file's bytes when the file still has known's size and
// modification time before and after reading it; empty otherwise (it
// changed meanwhile, or cannot be read). Safe to call from any thread.
QByteArray hashFileAt(const BaseIdentity& known);

} // namespace cm::journal
