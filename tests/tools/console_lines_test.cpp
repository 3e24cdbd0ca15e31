/*
 * Checks ConsoleLineAssembler, which turns raw console bytes into lines, and runConsoleCommand,
 * which runs a shell command and collects its standard output. The assembler cases cover
 * carriage-return overwrites, NUL bytes, UTF-8 and Latin-1 input and a 256-character line limit;
 * the run cases cover the exit code, stderr being left out and cancelling through the polled
 * callback.
 */
#include "tools/core/console_lines.h"
#include "tools/core/console_run.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace cm {
namespace {

// finish() emits the line still open, so input ending without a break still yields it, and empty
// input yields one empty line.
QStringList assemble(const QByteArray& bytes) {
    ConsoleLineAssembler a;
    a.feed(bytes);
    a.finish();
    return a.lines();
}

TEST(ConsoleLines, TerminalRules) {
    struct Case {
        QByteArray out;
        QStringList lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b", ""}},
        {"10%\r20%\rdone\r\n", {"done", ""}},
        {"a\nb\n", {"a", "b", ""}}, // LF alone ends a line too
        {"abc", {"abc"}},
        {"progress\r", {"progress"}}, // an empty overwrite keeps the line
        {QByteArray("ab\0cd\r\nx", 8), {"ab", "x"}},
        {"caf\xc3\xa9\n", {QString::fromUtf8("café"), ""}},
        {"caf\xe9\n", {QString::fromUtf8("café"), ""}},
        {"", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(assemble(c.out), c.lines) << c.out.toHex().constData();
}

TEST(ConsoleLines, LongLinesBreakOnCharacterBoundaries) {
    // 300 bytes split at 256 characters into 256 and 44, and the final break leaves an empty last
    // line.
    EXPECT_EQ(assemble(QByteArray(300, 'x') + "\r\n"), QStringList({QString(256, 'x'), QString(44, 'x'), ""}));
    // 255 ASCII bytes and a two-byte character: the character starts the next line.
    const QStringList lines = assemble(QByteArray(255, 'y') + "\xc3\xa9z\n");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QString(255, 'y'));
    EXPECT_EQ(lines[1], QString::fromUtf8("éz"));
}

TEST(ConsoleRun, CapturesStdoutOnlyWithEmptyInput) {
    const ConsoleRunResult r =
        runConsoleCommand("printf 'one\\r\\ntwo\\n'; echo err >&2; cat; exit 3", {}, [] { return false; });
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.lines, QStringList({"one", "two", ""}));
}

TEST(ConsoleRun, CancelEndsACommandThatNeverEnds) {
    QTemporaryDir dir;
    QElapsedTimer t;
    t.start();
    int polls = 0;
    const ConsoleRunResult r =
        runConsoleCommand("echo started; sleep 600; echo never", dir.path(), [&] { return ++polls > 5; });
    EXPECT_TRUE(r.cancelled);
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(r.lines.first(), "started");
}

} // namespace
} // namespace cm
