// The settings INI: any file loads, reads and writes back without harm.
#include "platform/storage/ini_file.h"

#include <QFile>
#include <QTemporaryDir>

// The directory is static, so every run reuses one folder and truncates the same "Calamint.ini"
// before writing the fuzzed bytes into it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Calamint.ini"));
    {
        // The scope closes the file, so the bytes are on disk before IniFile reads the path.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    cm::IniFile ini(path);
    ini.readString(QStringLiteral("Options"), QStringLiteral("Font"));
    ini.readBool(QStringLiteral("Options"), QStringLiteral("NoConfirmation"), false);
    ini.writeString(QStringLiteral("Options"), QStringLiteral("Font"), QStringLiteral("Mono"));
    ini.save();
    cm::IniFile again(path);
    // Whatever the file held, a written key must survive save: a second IniFile loads the file
    // again from disk and must read it back.
    if (again.readString(QStringLiteral("Options"), QStringLiteral("Font")) != QStringLiteral("Mono"))
        __builtin_trap();
    return 0;
}
