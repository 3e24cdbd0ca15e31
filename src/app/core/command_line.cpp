/*
 * Turns raw argument bytes into a CommandLine. Bytes that are not UTF-8 are set aside, and options
 * are recognised until "--". The remaining non-blank arguments become absolute file names,
 * resolved against workingDirectory. The exists callback decides two things: whether a dash
 * argument is really a file, and whether several blank-separated arguments were one unquoted path.
 */
#include "app/core/command_line.h"

#include "platform/text/text_codec.h"

#include <QDir>

namespace cm {

namespace {
// Relative names are joined to workingDirectory; absolute ones pass unchanged.
QString absoluteIn(const QString& name, const QString& workingDirectory) {
    return QDir::isAbsolutePath(name) ? name : QDir(workingDirectory).absoluteFilePath(name);
}
} // namespace

CommandLine parseCommandLine(const QByteArrayList& arguments, const QString& workingDirectory,
                             const std::function<bool(const QString&)>& exists) {
    CommandLine result;
    QStringList names;
    bool optionsEnded = false;
    for (const QByteArray& raw : arguments) {
        // Checked before any option test, so invalid bytes never become an option or a name, even
        // after "--".
        if (!isValidUtf8(raw)) {
            result.invalidNames << raw;
            continue;
        }
        const QString arg = QString::fromUtf8(raw);
        if (!optionsEnded && arg.startsWith(QLatin1Char('-'))) {
            if (arg == QLatin1String("--")) {
                optionsEnded = true;
                continue;
            }
            if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
                result.action = CommandLine::Action::Help;
                return result;
            }
            if (arg == QLatin1String("--version")) {
                result.action = CommandLine::Action::Version;
                return result;
            }
            // A dash argument that names an existing path is kept as a file, e.g. "-notes.txt" in
            // the working directory; otherwise it is an unknown option and parsing stops.
            if (!exists(absoluteIn(arg, workingDirectory))) {
                result.action = CommandLine::Action::UsageError;
                result.offending = arg;
                return result;
            }
        }
        // Arguments of only whitespace are dropped.
        if (!arg.trimmed().isEmpty())
            names << arg;
    }
    if (names.size() > 1) {
        bool any = false;
        for (const QString& name : std::as_const(names))
            any = any || exists(absoluteIn(name, workingDirectory));
        // Example: with arguments "my" and "file.txt", neither existing but "my file.txt"
        // existing, only that file opens. The join uses single blanks, so a name with runs of
        // blanks is not recovered.
        const QString joined = absoluteIn(names.join(QLatin1Char(' ')), workingDirectory);
        if (!any && exists(joined)) {
            result.files = {joined};
            return result;
        }
    }
    for (const QString& name : std::as_const(names))
        result.files << absoluteIn(name, workingDirectory);
    return result;
}

QString usageText() {
    return QStringLiteral(
        "Usage: calamint [OPTION]... [--] [FILE]...\n"
        "Opens each FILE in the running window, or starts one.\n"
        "\n"
        "  -h, --help     show this help and exit\n"
        "      --version  show the version and exit\n"
        "  --             the arguments after it are files, even when they start with '-'\n");
}

} // namespace cm
