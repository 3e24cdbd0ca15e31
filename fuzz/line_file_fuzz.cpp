// Position.dat, RecentFiles.dat and the other line files: any bytes split
// into lines that hold no line break.
#include "platform/storage/line_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& line : cm::splitDataFileLines(bytes))
        if (cm::containsLineBreak(line))
            __builtin_trap();
    return 0;
}
