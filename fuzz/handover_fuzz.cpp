// The single-instance message: anything decodes to names that encode back
// to the same message, or to nothing.
#include "exact_copy.h"
#include "platform/desktop/handover_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const cm::fuzz::ExactCopy input(data, size);
    const QByteArray message = input.bytes();
    if (const auto names = cm::decodeHandOver(message)) {
        if (names->size() > cm::kHandOverMaxNames || cm::encodeHandOver(*names) != message)
            __builtin_trap();
    }
    return 0;
}
