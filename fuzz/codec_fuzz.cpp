// File kind detection and the text codec: every file decodes, and encoding
// the decoded text gives the file's bytes back.
#include "exact_copy.h"
#include "platform/documents/file_kind.h"
#include "platform/text/text_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const cm::fuzz::ExactCopy input(data, size);
    const QByteArray bytes = input.bytes();
    cm::classifyFileHead(bytes);
    cm::TextFormat format;
    const QByteArray utf8 = cm::decodeText(bytes, &format);
    QByteArray back;
    if (!cm::encodeText(utf8, format.encoding, &back) || back != bytes)
        __builtin_trap();
    return 0;
}
