// Makes English.dic and Anagrams.idx from the system's word list and, when
// given, Hunspell's dictionary expanded by unmunch.
#include "language/core/anagrams.h"
#include "language/core/dictionary_gen.h"
#include "platform/files/regular_file.h"
#include "platform/files/safe_save.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <cstdio>

namespace {

// The value is the argument after the flag; a missing flag, or a flag given last, gives an empty
// string.
QString option(const QStringList& args, const QString& name) {
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

bool write(const QString& path, const QByteArray& bytes) {
    QString error;
    // The write goes through safeSave and counts as done only when all bytes were written.
    if (cm::safeSave(
            path, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); }, {}, &error))
        return true;
    std::fprintf(stderr, "calamint-dictgen: %s: %s\n", qPrintable(path), qPrintable(error));
    return false;
}

int fail(const char* what) {
    std::fprintf(stderr, "calamint-dictgen: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString words = option(args, QStringLiteral("--words"));
    const QString out = option(args, QStringLiteral("--out"));
    // --words and --out are required; the unmunch options are optional.
    if (words.isEmpty() || out.isEmpty())
        return fail("usage: calamint-dictgen --words FILE --out DIR [--unmunch PROG --aff AFF --dic DIC]");
    QByteArray list;
    if (cm::readRegularFile(words, &list) != cm::ReadStatus::Ok)
        return fail("cannot read the word list");
    if (!QDir().mkpath(out))
        return fail("cannot make the output folder");
    if (!write(out + QStringLiteral("/English.dic"), cm::makeEnglishDictionary(list)))
        return 1;

    // The word list's own lines always feed the anagram index, even without unmunch.
    QStringList all = cm::wordListLines(list);
    const QString unmunch = option(args, QStringLiteral("--unmunch"));
    if (!unmunch.isEmpty()) {
        QProcess proc;
        // The unmunch program gets the .dic file first and the .aff file second.
        proc.start(unmunch, {option(args, QStringLiteral("--dic")), option(args, QStringLiteral("--aff"))});
        // The run is allowed 300000 ms; a timeout, a crash or a non-zero exit code stops the tool
        // before Anagrams.idx is written.
        if (!proc.waitForFinished(300000) || proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0)
            return fail("unmunch failed");
        all += cm::wordListLines(proc.readAllStandardOutput());
    }
    return write(out + QStringLiteral("/Anagrams.idx"), cm::AnagramIndex::build(all)) ? 0 : 1;
}
