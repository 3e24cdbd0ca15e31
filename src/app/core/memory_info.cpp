/*
 * Reads /proc/meminfo, pulls out MemTotal and MemAvailable in bytes, and formats byte counts as
 * kilobytes for display.
 */
#include "app/core/memory_info.h"

#include <QFile>
#include <QLocale>

namespace cm {

MemoryInfo parseMemInfo(const QString& text) {
    MemoryInfo info;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // simplified() collapses runs of blanks, so "MemTotal:   16318364 kB" splits into exactly
        // three parts.
        const QStringList parts = line.simplified().split(QLatin1Char(' '));
        if (parts.size() < 2)
            continue;
        bool ok = false;
        qint64 value = parts[1].toLongLong(&ok);
        if (!ok || value < 0)
            continue;
        // Values tagged kB are scaled to bytes, e.g. 16318364 kB becomes 16710004736; untagged
        // values are taken as bytes.
        if (parts.size() > 2 && parts[2] == QLatin1String("kB"))
            value *= 1024;
        if (parts[0] == QLatin1String("MemTotal:"))
            info.totalBytes = value;
        else if (parts[0] == QLatin1String("MemAvailable:"))
            info.availableBytes = value;
    }
    return info;
}

MemoryInfo readMemoryInfo() {
    QFile file(QStringLiteral("/proc/meminfo"));
    // /proc files report no size: read until the end.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 decoding accepts any bytes, so the whole file reaches the parser.
    return parseMemInfo(QString::fromLatin1(file.readAll()));
}

QString formatKilobytes(qint64 bytes) {
    if (bytes < 0)
        return {};
    // Integer division truncates: 1535 bytes shows as "1 KB".
    return QLocale().toString(bytes / 1024) + QStringLiteral(" KB");
}

} // namespace cm
