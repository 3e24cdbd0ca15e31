// The binary form converter: any bytes convert to text or are refused,
// and a refusal leaves the output alone.
#include "exact_copy.h"
#include "platform/highlight/form_converter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const cm::fuzz::ExactCopy input(data, size);
    const QByteArray bytes = input.bytes();
    QString out = QStringLiteral("unchanged");
    if (!cm::convertBinaryFormToText(bytes, &out) && out != QLatin1String("unchanged"))
        __builtin_trap();
    return 0;
}
