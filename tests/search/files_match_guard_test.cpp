// Every matching mode of find and replace in files, over files in every
// encoding, checked against the slow reference: the engine's fast paths
// (whole-buffer literal search, regular expressions on bytes, raw ANSI
// bytes) must find exactly what the plain rule finds.
#include "files_reference.h"
#include "search/core/files_replace.h"
#include "support/file_fixtures.h"

#include "platform/text/text_codec.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace cm {
namespace {

// Pieces that meet the rules' corners: case, word characters next to a
// match, letters beyond ASCII (some with case partners in ASCII: the Kelvin
// sign and the long s), every line break, long lines.
const char* const kTokens[] = {"cat",
                               "Cat",
                               "CAT",
                               "scat",
                               "cat_x",
                               "x",
                               " ",
                               ", ",
                               "_",
                               "\xc3\xa9",
                               "\xc3\x89",
                               "\xc3\x9f",
                               "\xc5\xbf",
                               "\xe2\x84\xaa",
                               "uint32_t",
                               "uint8_t",
                               "std::",
                               "std::vector",
                               "aa",
                               "a",
                               "\t",
                               "\n",
                               "\r\n",
                               "\r",
                               "1",
                               "\xe6\x97\xa5\xe6\x9c\xac",
                               "caf\xc3\xa9",
                               "CAF\xc3\x89",
                               "sk",
                               "SK",
                               "(",
                               "=",
                               "\xf0\x9f\x98\x80",
                               "k",
                               "s"};

// Concatenates tokens from kTokens chosen by a linear congruential step on seed, so each seed
// always yields the same text. With ansiOnly, a token that encodeText cannot turn into ANSI is
// skipped, so the result may hold fewer than tokens pieces. The encoded bytes are discarded; only
// success matters.
QByteArray randomText(quint32 seed, int tokens, bool ansiOnly) {
    QByteArray out;
    for (int i = 0; i < tokens; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Shifting by 8 drops the generator's low bits, which repeat with short periods, before
        // taking the index modulo the token count.
        const QByteArray t = kTokens[(seed >> 8) % (sizeof kTokens / sizeof *kTokens)];
        QByteArray ansi;
        if (ansiOnly && !encodeText(t, TextEncoding::Ansi, &ansi))
            continue;
        out += t;
    }
    return out;
}

// A failed encoding records a non-fatal test failure and still returns whatever bytes were
// produced.
QByteArray encoded(const QByteArray& utf8, TextEncoding e) {
    QByteArray bytes;
    EXPECT_TRUE(encodeText(utf8, e, &bytes));
    return bytes;
}

// name doubles as the file name written to disk and as the label in failure messages.
struct Fixture {
    const char* name;
    QByteArray bytes;
};

std::vector<Fixture> fixtures() {
    std::vector<Fixture> f;
    // Two seeds give two texts; the ANSI one is built only from tokens ANSI can hold.
    const QByteArray text = randomText(1, 3000, false), ansiText = randomText(2, 3000, true);
    f.push_back({"utf8", text});
    f.push_back({"utf8-bom", encoded(text, TextEncoding::Utf8Bom)});
    f.push_back({"utf16le", encoded(text, TextEncoding::Utf16LE)});
    f.push_back({"utf16be", encoded(text, TextEncoding::Utf16BE)});
    f.push_back({"ansi", encoded(ansiText, TextEncoding::Ansi)});
    // Valid UTF-8 sequences inside a file that is ANSI as a whole: its
    // characters are the ANSI ones ("Ã©" before "cat", not "é").
    f.push_back({"ansi-with-utf8-pairs",
                 "x\xc3\xa9"
                 "cat \xe9 cat\xc3\xa9 std::x\xff\n\xc3\xa9uint32_t \xe9sk\n"});
    // The explicit length of 38 keeps the 32 NULs between the two "cat"s; the literal alone would
    // stop at the first NUL.
    f.push_back({"binary", QByteArray("cat\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0cat", 38)});
    f.push_back({"late-nul", text + QByteArray(1, '\0') + "cat\n"}); // one NUL: still text
    // A single line of over 300000 bytes with a match 200000 bytes in, then a CRLF and a last line
    // with no break.
    f.push_back({"long-line", QByteArray(200000, 'a') + "cat" + QByteArray(100000, 'x') + "\r\ncat"});
    // The empty file has no lines at all; breaks-only has lines that are all empty.
    f.push_back({"empty", ""});
    f.push_back({"breaks-only", "\r\n\r\r\n\n"});
    return f;
}

// In regex mode the replacement wraps the whole match and group 1 in markers, so group expansion,
// including an empty or absent group 1, is compared too.
FilesSearchOptions opts(const char* text, bool matchCase, bool whole, bool regex) {
    FilesSearchOptions o;
    o.text = QString::fromUtf8(text);
    o.replaceText = regex ? QStringLiteral("<\\0|\\1>") : QStringLiteral("[R]");
    o.matchCase = matchCase;
    o.wholeWords = whole;
    o.regex = regex;
    return o;
}

// Every pattern from both lists under all four matchCase and wholeWords combinations: (16 + 23) ×
// 4 = 156 option sets.
std::vector<FilesSearchOptions> modes() {
    // Includes the empty text and one holding a line break, which can never match inside one line;
    // the engine must report no hits for them as well.
    const char* plain[] = {"cat",      "Cat", "aa", "a",    "\xc3\xa9", "caf\xc3\xa9", "uint32_t",     "std::",
                           "\xc3\x9f", "k",   "sk", "x\ny", "",         "_",           "\xe6\x97\xa5", "t_x"};
    // Includes an invalid pattern, the empty pattern, and patterns that can match zero characters
    // ("a*", "x?"), whose empty matches the reference does not count.
    const char* regex[] = {"uint(8|16|32|64)_t",
                           "\\bstd::\\w+",
                           "c.t",
                           "^cat",
                           "cat$",
                           "(?i)CAT",
                           "[A-Z]+",
                           "a*",
                           "sk|ks",
                           "s.k",
                           "ca(t|f\xc3\xa9)",
                           "\\d+",
                           "\xc3\xa9+",
                           "x?",
                           "(cat)_(x)",
                           "std::vector",
                           "a{2}",
                           "\\Qstd::\\E",
                           "cat(?=_)",
                           "(?<!s)cat",
                           "[(]",
                           "a(",
                           ""};
    std::vector<FilesSearchOptions> out;
    for (bool matchCase : {true, false}) {
        for (bool whole : {false, true}) {
            for (const char* t : plain)
                out.push_back(opts(t, matchCase, whole, false));
            for (const char* t : regex)
                out.push_back(opts(t, matchCase, whole, true));
        }
    }
    return out;
}

std::string describe(const FilesSearchOptions& o, const char* file) {
    return std::string(file) + " text=" + o.text.toStdString() + (o.regex ? " regex" : "") +
           (o.matchCase ? " case" : "") + (o.wholeWords ? " words" : "");
}

// ASSERT_EQ returns only from this helper, so the caller checks HasFatalFailure itself. Lines are
// compared in order by index, count and text.
void expectSameHits(const std::optional<FileHits>& got, const std::optional<FileHits>& want, const std::string& what) {
    ASSERT_EQ(got.has_value(), want.has_value()) << what;
    if (!got)
        return;
    EXPECT_EQ(got->occurrences, want->occurrences) << what;
    ASSERT_EQ(got->lines.size(), want->lines.size()) << what;
    for (size_t i = 0; i < got->lines.size(); ++i) {
        EXPECT_EQ(got->lines[i].index, want->lines[i].index) << what;
        EXPECT_EQ(got->lines[i].count, want->lines[i].count) << what << " line " << want->lines[i].index;
        EXPECT_EQ(got->lines[i].text, want->lines[i].text) << what;
    }
}

TEST(FilesMatchGuard, FindAgreesWithTheReferenceInEveryMode) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Written to disk once and shared by every mode.
    const std::vector<Fixture> files = fixtures();
    for (const Fixture& f : files)
        ASSERT_TRUE(test::writeBytes(dir.filePath(f.name), f.bytes));
    quint64 found = 0;
    for (const FilesSearchOptions& o : modes()) {
        const FilesMatcher matcher(o);
        for (const Fixture& f : files) {
            const std::string what = describe(o, f.name);
            const std::optional<FileHits> want = test::referenceFind(f.bytes, o);
            // The engine reads the file from disk through findInFile while the reference works on
            // the same bytes in memory.
            expectSameHits(findInFile(dir.filePath(f.name), matcher), want, what);
            // Stops the whole test at the first fatal mismatch instead of repeating it across 156
            // modes and 11 fixtures.
            if (::testing::Test::HasFatalFailure())
                return;
            found += want ? want->occurrences : 0;
        }
    }
    // Guards against both sides agreeing only because neither finds anything.
    EXPECT_GT(found, 100000u); // the fixtures do hold matches
}

TEST(FilesMatchGuard, ReplaceAgreesWithTheReferenceInEveryMode) {
    for (const FilesSearchOptions& o : modes()) {
        const FilesMatcher matcher(o);
        // replaceInBytes works on bytes in memory, so nothing is written and the fixtures are
        // rebuilt per mode.
        for (const Fixture& f : fixtures()) {
            const std::string what = describe(o, f.name);
            const auto got = replaceInBytes(f.bytes, matcher);
            const auto want = test::referenceReplace(f.bytes, o);
            ASSERT_EQ(got.has_value(), want.has_value()) << what;
            if (!got)
                continue;
            EXPECT_EQ(got->replacements, want->replacements) << what;
            EXPECT_EQ(got->lines.size(), want->lines.size()) << what;
            EXPECT_EQ(got->encodable, want->encodable) << what;
            // newBytes is compared only when both sides could encode the result.
            if (got->encodable && want->encodable) {
                EXPECT_EQ(got->newBytes, want->newBytes) << what;
            }
        }
    }
}

} // namespace
} // namespace cm
