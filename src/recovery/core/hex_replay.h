#pragma once
// Puts a hex record's edits into a hex document holding the record's
// starting data (its base file, loaded), edit by edit, so data of any size
// is recovered without being held in memory whole.
#include "recovery/core/journal_reader.h"

namespace cm {
class HexDocument;
} // namespace cm

namespace cm::journal {

// How many of the record's entries apply to starting data of startSize
// bytes: as applyRecord would apply them (all of them, or up to the last
// consistent mark when one does not fit).
qsizetype fittingOps(const Record& record, qint64 startSize);

// Applies the fitting edits of a record without snapshot to data, which
// holds startingFile's bytes; Copy entries read startingFile. False (why in
// error) when an edit fails; the edits before it stay.
bool replayHexRecord(HexDocument& data, const Record& record, const QString& startingFile, QString* error);

} // namespace cm::journal
