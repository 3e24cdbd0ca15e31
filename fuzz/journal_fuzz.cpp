// Recovery records of text and of hex data: any bytes parse or are
// refused, and the edits apply to any starting data without reading or
// writing outside it.
#include "exact_copy.h"
#include "recovery/core/journal_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const cm::fuzz::ExactCopy input(data, size);
    const QByteArrayView bytes = input.view();
    if (const auto record = cm::journal::parseRecord(bytes)) {
        QByteArray text = "base text\nof a few\nlines\n";
        cm::journal::ChangedLines lines;
        cm::journal::applyRecord(*record, text, &lines);
        if (lines.appliedOps > qsizetype(record->ops.size()) || lines.first > lines.last ||
            lines.fromByte > lines.toByte || lines.toByte > text.size())
            __builtin_trap();
    }
    return 0;
}
