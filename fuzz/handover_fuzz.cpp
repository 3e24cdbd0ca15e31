// The single-instance message: anything decodes to names that encode back
// to the same message, or to nothing.
#include "platform/desktop/handover_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray message(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto names = cm::decodeHandOver(message)) {
        if (names->size() > cm::kHandOverMaxNames || cm::encodeHandOver(*names) != message)
            __builtin_trap();
    }
    return 0;
}
