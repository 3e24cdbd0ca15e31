/*
 * Checks TextLines, the line store the comparison works on, against SplitLines and against a plain
 * diff of every line. everyLine interns both sides through one LineInterner and runs TDiff on the
 * id arrays. stripped runs CompareTextLines, which may set the common head and tail aside first.
 * The change records of the two paths must match exactly, for fixed cases and for random texts.
 */
#include "compare/core/text_lines.h"
#include "compare/core/compare_file.h"
#include "compare/core/hash_unit.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include <random>

using namespace cm;

namespace {
// Decodes each stored line from UTF-8 so the result compares with the QStringList that SplitLines
// returns.
QStringList linesOf(const TextLines& t) {
    QStringList out;
    for (int i = 0; i < t.count(); ++i)
        out << QString::fromUtf8(t.line(i));
    return out;
}

// The records of hashing every line, without setting a head or tail aside.
std::vector<TDiffChange> everyLine(const QStringList& a, const QStringList& b, bool ignoreCase, bool ignoreBlanks) {
    // One interner serves both sides, so a line present in a and in b gets the same id in h1 and
    // h2.
    LineInterner interner(ignoreCase, ignoreBlanks);
    const auto h1 = interner.internAll(a);
    const auto h2 = interner.internAll(b);
    // An empty side passes the address of this static zero instead of data(), which may be null
    // for an empty vector, together with a count of 0.
    static const uint32_t none = 0;
    TDiff diff;
    EXPECT_TRUE(
        diff.Execute(h1.empty() ? &none : h1.data(), h2.empty() ? &none : h2.data(), int(h1.size()), int(h2.size())));
    return diff.Changes();
}

std::vector<TDiffChange> stripped(const QByteArray& a, const QByteArray& b, bool ignoreCase, bool ignoreBlanks) {
    TDiff diff;
    EXPECT_TRUE(CompareTextLines(TextLines(a), TextLines(b), ignoreCase, ignoreBlanks, diff));
    return diff.Changes();
}
} // namespace

TEST(TextLines, SplitsLikeTheCompareFile) {
    for (const QByteArray& text :
         {QByteArray("a\r\nb\nc\rd"), QByteArray("a\n"), QByteArray("a\n\n"), QByteArray(""), QByteArray("\r\r\n\n\r"),
          QByteArray("x\r"), QByteArray("caf\xc3\xa9\r\n\r\nend"), QByteArray("no break")})
        EXPECT_EQ(linesOf(TextLines(text)), SplitLines(text)) << text.toStdString();
}

// Setting the common head and tail aside must not change a single record,
// also where only the normalisations make lines equal (the engine trims
// the rest) and where the whole text is head or tail.
TEST(TextLines, HeadAndTailSetAsideGiveTheSameRecords) {
    struct Case {
        const char* a;
        const char* b;
        bool ignoreCase, ignoreBlanks;
    };
    const Case cases[] = {
        {"a\nb\nc\n", "a\nb\nc\n", false, false},
        {"a\nb\nc\n", "a\nX\nc\n", false, false},
        {"a\na\na\n", "a\na\n", false, false},
        {"a\nb\n", "a\nb\na\nb\n", false, false},
        {"a\nb\nc\n", "x\ny\nz\na\nb\nc\n", false, false},
        {"", "a\nb\n", false, false},
        {"a\nb\n", "", false, false},
        {"h\nA\nb\nt\n", "h\na\nB\nt\n", true, false},
        {"A\nx\nB\n", "a\ny\nb\n", true, false},
        {"A\nx\n", "a\nx\nx\n", true, false}, // the head reaches into the tail
        {"a b\nmid\nc\td\n", "ab\nMID\ncd\n", false, true},
        {"a b\nmid\nc\td\n", "ab\nMID\ncd\n", true, true},
        {"same\r\nx\r\nsame\n", "same\ny\nsame\r\n", false, false},
    };
    for (const Case& c : cases) {
        const QByteArray a(c.a), b(c.b);
        // Each case runs both ways, and the streamed inputs appear in the failure message.
        EXPECT_EQ(stripped(a, b, c.ignoreCase, c.ignoreBlanks),
                  everyLine(SplitLines(a), SplitLines(b), c.ignoreCase, c.ignoreBlanks))
            << c.a << " | " << c.b;
    }
    // Random texts over few distinct lines (many ties), with shared heads
    // and tails of every length.
    std::mt19937 rng(7);
    // The fixed seed 7 makes all 1500 iterations repeat the same texts on every run.
    for (int iter = 0; iter < 1500; ++iter) {
        // Builds n lines, each drawn from only four contents, "l0" to "l3", so many lines tie.
        const auto text = [&](int n) {
            QByteArray t;
            for (int i = 0; i < n; ++i)
                t += "l" + QByteArray::number(int(rng() % 4)) + '\n';
            return t;
        };
        // Heads and tails have 0 to 5 lines and middles 0 to 11, so a text can be entirely head
        // and tail.
        const QByteArray head = text(int(rng() % 6)), tail = text(int(rng() % 6));
        const QByteArray a = head + text(int(rng() % 12)) + tail;
        const QByteArray b = head + text(int(rng() % 12)) + tail;
        // ASSERT stops at the first mismatching iteration instead of reporting every later one.
        ASSERT_EQ(stripped(a, b, false, false), everyLine(SplitLines(a), SplitLines(b), false, false))
            << "iteration " << iter;
    }
}

TEST(TextLines, LoadDecodesAndMissingFilesSaySo) {
    QTemporaryDir dir;
    const QString path = dir.filePath("f.txt");
    {
        // The scope closes the file, so its bytes are written before LoadTextLines opens it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The byte after "caf" is not valid UTF-8. The expected lines below show it loaded as é,
        // with the CRLF endings split off.
        f.write("caf\xe9\r\nx\r\n"); // ANSI
    }
    TextLines t;
    ASSERT_EQ(LoadTextLines(path, &t), ReadStatus::Ok);
    EXPECT_EQ(linesOf(t), (QStringList{QString::fromUtf8("caf\u00e9"), "x"}));
    // The same TextLines object is reused, and a path that does not exist returns
    // ReadStatus::Missing.
    EXPECT_EQ(LoadTextLines(dir.filePath("missing"), &t), ReadStatus::Missing);
}
