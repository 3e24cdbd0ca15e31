/*
 * Checks placeholder expansion of $FILE, $FILENAME and $FILEPATH in any letter case, shell-like
 * argument splitting, shell quoting, and planLaunch, which resolves a program, its arguments and
 * its working directory or returns an error text. The last test runs a script through a plan and
 * shows that a file name full of shell characters arrives as a single argument and runs nothing.
 */
#include "tools/core/placeholders.h"
#include "tools/core/launch_plan.h"

#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace cm {
namespace {

TEST(Placeholders, ExpandInOnePassWithoutRegardToCase) {
    const QString f = "/work/a.txt";
    EXPECT_EQ(expandPlaceholders("$FILE", f), "/work/a.txt");
    EXPECT_EQ(expandPlaceholders("-x $filename", f), "-x a.txt");
    // $FILEPATH gives the folder with its trailing slash ("/work/"), so followed by $FILENAME
    // ("a.txt") it rebuilds the full path.
    EXPECT_EQ(expandPlaceholders("$FilePath$FILENAME", f), "/work/a.txt");
    EXPECT_EQ(expandPlaceholders("-x $FILE", {}), "-x $FILE"); // no document: as typed
    // A name holding a placeholder is not expanded again.
    EXPECT_EQ(expandPlaceholders("$FILE", "/w/$FILENAME"), "/w/$FILENAME");
}

TEST(Placeholders, ArgumentsSplitLikeAShellFileNameStaysOneArgument) {
    const QString f = "/tmp/a b;$(touch P).txt";
    QStringList args;
    // Double and single quotes group words, single quotes keep $x as typed, a backslash keeps the
    // space, and $FILE becomes one argument although the name holds spaces, ';' and '$('.
    ASSERT_TRUE(splitParameters("-n \"two words\" 'single $x' back\\ slash $FILE", f, &args));
    EXPECT_EQ(args, QStringList({"-n", "two words", "single $x", "back slash", f}));
    // A placeholder inside a word joins that word and stays one argument.
    ASSERT_TRUE(splitParameters("--in=$FILE", f, &args));
    EXPECT_EQ(args, QStringList({"--in=" + f}));
    // An unclosed quote makes splitting fail.
    EXPECT_FALSE(splitParameters("'open", f, &args));
}

TEST(Placeholders, ShellQuoteKeepsEveryCharacter) {
    // Each embedded ' becomes '\'' (close the quote, add an escaped quote, reopen), so the whole
    // text stays one shell word.
    EXPECT_EQ(shellQuote("a b;$(x)'q"), "'a b;$(x)'\\''q'");
}

TEST(LaunchPlan, ChecksBeforeStarting) {
    QTemporaryDir dir;
    const QString doc = dir.path() + "/notes.txt";
    test::writeBytes(doc, "x");
    EXPECT_EQ(planLaunch("", "", {}, {}).error, "The specified file was not found.");
    EXPECT_EQ(planLaunch("no-such-program-here", "", {}, {}).error, "The specified file was not found.");
    EXPECT_EQ(planLaunch("ls", "", dir.path() + "/missing", {}).error, "The specified path was not found.");
    const LaunchPlan ls = planLaunch("ls", "-l $FILE", dir.path(), doc);
    EXPECT_TRUE(ls.error.isEmpty());
    EXPECT_TRUE(ls.program.endsWith("/ls"));
    EXPECT_EQ(ls.arguments, QStringList({"-l", doc}));
    EXPECT_EQ(ls.workingDir, dir.path());
    // A document given as the program is opened with xdg-open, and the parameters are dropped.
    const LaunchPlan open = planLaunch(doc, "ignored", {}, {});
    EXPECT_EQ(open.program, "xdg-open");
    EXPECT_EQ(open.arguments, QStringList({doc}));
}

TEST(LaunchPlan, AHostileFileNameReachesTheToolAsOneArgument) {
    QTemporaryDir dir;
    const QString tool = dir.path() + "/tool.sh";
    // The script writes its argument count and then each argument, each followed by '|', into
    // args.out in its working directory.
    test::writeBytes(tool, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > args.out\n");
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString file = dir.path() + "/a b;$(touch P).txt";
    test::writeBytes(file, "x");
    const LaunchPlan plan = planLaunch(tool, "--file $FILE", dir.path(), file);
    ASSERT_TRUE(plan.error.isEmpty());
    QProcess p;
    p.setWorkingDirectory(plan.workingDir);
    p.start(plan.program, plan.arguments);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(test::readBytes(dir.path() + "/args.out"), ("2|--file|" + file + "|").toUtf8());
    // No file P exists, so the $(touch P) in the name never ran.
    EXPECT_FALSE(QFile::exists(dir.path() + "/P"));
}

} // namespace
} // namespace cm
