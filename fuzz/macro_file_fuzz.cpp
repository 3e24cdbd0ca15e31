// libFuzzer target for the ".clm" reader and the text form's reader.
// Whatever the bytes, reading must not crash or over-read, and what was read
// must survive a write and a second read unchanged.
#include "exact_copy.h"
#include "macros/core/macro_file.h"
#include "macros/core/macro_text.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const cm::fuzz::ExactCopy input(data, size);
    const QByteArray bytes = input.bytes();
    const cm::MacroReadResult first = cm::readMacroEvents(bytes);
    const cm::MacroReadResult second = cm::readMacroEvents(cm::writeMacroEvents(first.events));
    if (!second.complete || second.events != first.events)
        std::abort();
    cm::MacroEvents fromText;
    cm::macroFromText(QString::fromUtf8(bytes), &fromText);
    cm::macroToText(QStringLiteral("fuzz"), fromText);
    return 0;
}
