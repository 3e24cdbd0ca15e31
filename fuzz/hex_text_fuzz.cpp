// Hex text import: any input reads, and exporting what was read reads back
// to the same bytes and exports to the same text (both nibble orders).
#include "exact_copy.h"
#include "hex/core/hex_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const cm::fuzz::ExactCopy input(data, size);
    const QByteArray text = input.bytes();
    for (bool swap : {false, true}) {
        const QByteArray bytes = cm::hexTextToBytes(text, swap);
        const QByteArray exported = cm::bytesToHexText(bytes, swap);
        if (exported.size() != 2 * bytes.size() || cm::hexTextToBytes(exported, swap) != bytes ||
            cm::bytesToHexText(cm::hexTextToBytes(exported, swap), swap) != exported)
            __builtin_trap();
    }
    return 0;
}
