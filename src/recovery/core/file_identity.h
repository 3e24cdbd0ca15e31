#pragma once
// Which version of a file a recovery record's edits apply to.
#include "recovery/core/journal_format.h"

namespace cm::journal {

// Size, modification time and a hash of the file's bytes; size -1 when it
// cannot be read. Reads the whole file: call it off the UI thread for big ones.
BaseIdentity identifyFile(const QString& path);

} // namespace cm::journal
