/*
 * Tests that parseCommandLine turns raw byte arguments into a CommandLine whose action, files and
 * error fields match the cases below. The parse helper fixes the working folder at "/w" and
 * answers the existence callback from a set, so each case chooses which paths exist. In the cases,
 * relative names are joined to "/w" and absolute ones kept. "--" makes every later argument a
 * file, blank and empty arguments give nothing, and two arguments are joined with a blank when
 * only the joined path exists. Unknown options give UsageError, and names that are not UTF-8 go to
 * invalidNames while the rest still open.
 */
#include "app/core/command_line.h"

#include <gtest/gtest.h>
#include <QSet>

namespace cm {
namespace {

using Action = CommandLine::Action;

// Every case sees the same working folder, so each expected relative path is "/w/" followed by the
// argument.
CommandLine parse(const QByteArrayList& args, const QSet<QString>& existing = {}) {
    return parseCommandLine(args, "/w", [&](const QString& p) { return existing.contains(p); });
}

TEST(CommandLine, EachArgumentIsOneFileInOrder) {
    // args are the bytes as the program receives them, existing lists the paths the callback
    // reports as present, and files is the expected result in order.
    struct Case {
        QByteArrayList args;
        QSet<QString> existing;
        QStringList files;
    } cases[] = {
        {{"a.c", "b.c"}, {"/w/a.c", "/w/b.c"}, {"/w/a.c", "/w/b.c"}},
        {{"a.c", "missing.c"}, {"/w/a.c"}, {"/w/a.c", "/w/missing.c"}}, // the open step reports the missing one
        {{"/abs/x y.c"}, {}, {"/abs/x y.c"}},
        {{"My", "Files/a.txt"}, {"/w/My Files/a.txt"}, {"/w/My Files/a.txt"}}, // unquoted blanks still work
        {{"My", "Files/a.txt"}, {"/w/My", "/w/My Files/a.txt"}, {"/w/My", "/w/Files/a.txt"}},
        {{"it's", "$HOME;"}, {}, {"/w/it's", "/w/$HOME;"}},
        {{}, {}, {}},
        {{" ", ""}, {}, {}},
        {{"--", "--help", "-x"}, {}, {"/w/--help", "/w/-x"}},
        {{"-odd"}, {"/w/-odd"}, {"/w/-odd"}}, // an existing file named like an option
    };
    // Every case expects Open, the empty and blank lists too; the arguments joined by "|" identify
    // the failing case.
    for (const Case& c : cases) {
        const CommandLine line = parse(c.args, c.existing);
        EXPECT_EQ(line.action, Action::Open) << c.args.join('|').toStdString();
        EXPECT_EQ(line.files, c.files) << c.args.join('|').toStdString();
    }
    // 400 bytes is longer than the 255 a single name part often allows, so any shortening would
    // show here.
    const QByteArray longName(400, 'n');
    EXPECT_EQ(parse({longName}).files, QStringList{"/w/" + QString::fromLatin1(longName)}); // no 255 cut
}

TEST(CommandLine, OptionsAndErrors) {
    EXPECT_EQ(parse({"--help"}).action, Action::Help);
    // Help wins even when it follows a file name.
    EXPECT_EQ(parse({"a.c", "-h"}).action, Action::Help);
    EXPECT_EQ(parse({"--version"}).action, Action::Version);
    // The unknown option comes first and is reported in offending, and the file after it is not
    // opened.
    const CommandLine bad = parse({"--frobnicate", "a.c"});
    EXPECT_EQ(bad.action, Action::UsageError);
    EXPECT_EQ(bad.offending, "--frobnicate");
    EXPECT_TRUE(usageText().startsWith("Usage: calamint"));

    // A name that is not UTF-8 is refused, never opened as some other name.
    const CommandLine odd = parse({QByteArray("\xff\xfe.txt"), "b.c"});
    // One bad name does not turn the whole line into an error; b.c still opens.
    EXPECT_EQ(odd.action, Action::Open);
    EXPECT_EQ(odd.invalidNames, QByteArrayList{QByteArray("\xff\xfe.txt")});
    EXPECT_EQ(odd.files, QStringList{"/w/b.c"});
}

} // namespace
} // namespace cm
