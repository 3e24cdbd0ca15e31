#pragma once
// The About box's memory figures, from the kernel's /proc/meminfo.
#include <QString>

namespace cm {

struct MemoryInfo {
    qint64 totalBytes = -1;     // MemTotal; -1 when not known
    qint64 availableBytes = -1; // MemAvailable
};

// Reads "MemTotal:  16318364 kB" style lines; missing keys stay -1.
MemoryInfo parseMemInfo(const QString& text);
MemoryInfo readMemoryInfo();
// Bytes divided by 1024, with thousands separators, then " KB"; empty when unknown.
QString formatKilobytes(qint64 bytes);

} // namespace cm
