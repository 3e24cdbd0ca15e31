// Position.dat as the program reads it: any file gives restored positions
// that, once clamped, lie inside the document.
#include "platform/documents/position_list.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The process id in the name keeps parallel fuzzing processes from sharing one file; being
    // static, the name is built once per process.
    static const QString path = QDir::tempPath() + QStringLiteral("/calamint-fuzz-%1-Position.dat").arg(::getpid());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        return 0;
    file.close();
    cm::PositionList list;
    list.load(path);
    const int lineCount = 1 + int(size % 50);
    const auto lineLength = [](int line) { return line % 7; };
    // At most 64 entries are checked, which bounds the time spent on one input.
    for (qsizetype i = 0; i < list.lines().size() && i < 64; ++i) {
        std::optional<cm::RestoredPosition> p = list.lookup(list.lines().at(i));
        if (!p)
            continue;
        p->clampTo(lineCount, lineLength);
        // Lines must fall in 1..lineCount and columns in 1..length+1, the last column being just
        // past the line's end.
        if (p->caretLine && (*p->caretLine < 1 || *p->caretLine > lineCount || *p->caretColumn < 1 ||
                             *p->caretColumn > lineLength(*p->caretLine) + 1))
            __builtin_trap();
        for (const cm::Bookmark& b : p->bookmarks)
            if (b.number < 0 || b.number > 9 || b.line < 1 || b.line > lineCount || b.column < 1 ||
                b.column > lineLength(b.line) + 1)
                __builtin_trap();
    }
    return 0;
}
