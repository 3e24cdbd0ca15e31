// Position.dat, RecentFiles.dat and the other line files: any bytes split
// into lines that hold no line break.
#include "exact_copy.h"
#include "platform/storage/line_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const cm::fuzz::ExactCopy input(data, size);
    const QByteArray bytes = input.bytes();
    for (const QString& line : cm::splitDataFileLines(bytes))
        if (cm::containsLineBreak(line))
            __builtin_trap();
    return 0;
}
