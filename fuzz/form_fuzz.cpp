// The binary form converter: any bytes convert to text or are refused,
// and a refusal leaves the output alone.
#include "platform/highlight/form_converter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString out = QStringLiteral("unchanged");
    if (!cm::convertBinaryFormToText(bytes, &out) && out != QLatin1String("unchanged"))
        __builtin_trap();
    return 0;
}
