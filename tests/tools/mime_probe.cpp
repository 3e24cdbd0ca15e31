// Prints the MIME type a fresh process gives a file name by its extension.
#include <QCoreApplication>
#include <QMimeDatabase>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    std::printf(
        "%s\n",
        qPrintable(
            QMimeDatabase().mimeTypeForFile(QString::fromLocal8Bit(argv[1]), QMimeDatabase::MatchExtension).name()));
    return 0;
}
