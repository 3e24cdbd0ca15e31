// recovery_probe FOLDER: what the start-up list would offer from the
// records in a Recovery folder, one line each: the file (or the untitled
// document's caption), a tab, the recovered text in base64. For
// scripts/killtest, which must not depend on reading the dialog's pixels.
#include "recovery/core/recovery_candidate.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: recovery_probe FOLDER\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    for (const QString& name : dir.entryList({QStringLiteral("*.cmj")}, QDir::Files, QDir::Name)) {
        const auto c = cm::journal::inspectRecord(dir.filePath(name));
        if (!c)
            continue;
        const QString who = c->record.header.base.path.isEmpty() ? c->record.header.title : c->record.header.base.path;
        std::printf("%s\t%s\n", qPrintable(who), c->text ? c->text->toBase64().constData() : "-");
    }
    return 0;
}
