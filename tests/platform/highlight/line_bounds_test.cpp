// Every language reads only the bytes of the line it is given: the same
// line followed by different bytes in memory gives the same tokens and the
// same state, and an exact-length heap copy (which AddressSanitizer guards)
// is read without going past its end.
#include "platform/highlight/highlighter_registry.h"
#include "platform/highlight/syntax.h"

#include <gtest/gtest.h>
#include <QFile>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace cm;

namespace {

struct Result {
    int state = 0;
    std::vector<std::tuple<int, int, int>> tokens;
    bool operator==(const Result&) const = default;
};

Result tokenize(const Syntax& syntax, const char* text, int length, int state) {
    TokenList out;
    Result r;
    r.state = syntax.tokenizeLine(text, length, state, out);
    for (const Token& t : out.tokens())
        r.tokens.emplace_back(t.start, t.length, t.attribute);
    return r;
}

// The line in a buffer of its exact length, then followed by `after`.
Result exact(const Syntax& syntax, const std::string& line, int state) {
    std::unique_ptr<char[]> copy(new char[line.size()]);
    std::memcpy(copy.get(), line.data(), line.size());
    return tokenize(syntax, copy.get(), int(line.size()), state);
}
Result followedBy(const Syntax& syntax, const std::string& line, const std::string& after, int state) {
    const std::string buffer = line + after;
    return tokenize(syntax, buffer.data(), int(line.size()), state);
}

// Short lines that end where a longer construct could go on.
const std::vector<std::string> kProbes = {
    "=c", "=cu",   "=",       "=cut", "<",   "<<",   "<!",  "<!-", "<?", "</", "/",  "/*", "*",  "(*",
    "{",  "{$",    "#",       "#i",   "'",   "\"",   "`",   "$",   "$#", "@",  "%",  "0x", "&H", "\\",
    "--", "//",    ";",       "<%",   "%>",  "?>",   "]]",  "[[",  "{-", "q",  "qq", "s",  "tr", "y",
    "m",  "__END", "__DATA_", "<<~",  "<<'", "<<\"", "rem", "REM", "'a", "0.", "1e", "$x{"};

// What might follow a line in memory: its terminator, the next line, the
// rest of a keyword or of a closing delimiter.
const std::vector<std::string> kAfters = {std::string(1, '\0'), "ut\n=cut", "x", "*/-->\"'`"};

// Checks one line from the start of a document and inside the state the
// line itself leads to (a comment, a heredoc, documentation).
void check(const Syntax& syntax, const std::string& line, int* checked) {
    for (const int state : {0, exact(syntax, line, 0).state}) {
        const Result base = exact(syntax, line, state);
        for (const std::string& after : kAfters) {
            ASSERT_EQ(followedBy(syntax, line, after, state), base)
                << "line |" << line << "| followed by |" << after << "|";
            ++*checked;
        }
    }
}

TEST(HighlightLineBounds, NoLanguageReadsPastTheLineEnd) {
    HighlighterRegistry reg;
    int checked = 0;
    for (HighlighterModel* model : reg.models()) {
        if (const std::shared_ptr<const Syntax> syntax = model->syntax()) {
            SCOPED_TRACE(model->languageName().toStdString());
            for (const std::string& line : kProbes)
                check(*syntax, line, &checked);
        }
    }
    // And every prefix of every line of each language's golden sample.
    const QString dir = QStringLiteral(CM_TEST_DATA_DIR "/platform/highlight/samples/");
    QFile index(dir + "index.txt");
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    for (const QByteArray& row : index.readAll().split('\n')) {
        if (row.trimmed().isEmpty())
            continue;
        const QString file = QString::fromUtf8(row.left(row.indexOf('|')));
        HighlighterModel* model = reg.byLanguage(QString::fromUtf8(row.mid(row.indexOf('|') + 1)).trimmed());
        ASSERT_TRUE(model) << row.toStdString();
        SCOPED_TRACE(file.toStdString());
        QFile sample(dir + file);
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        for (const QByteArray& line : sample.readAll().split('\n'))
            for (qsizetype n = 1; n <= qMin<qsizetype>(line.size(), 24); ++n)
                check(*model->syntax(), std::string(line.constData(), size_t(n)), &checked);
    }
    EXPECT_GT(checked, 10000);
}

TEST(HighlightLineBounds, PerlPodDirectiveOfTwoBytesStartsDocumentation) {
    // "=c" is a POD directive, not "=cut": the lines after it are documentation,
    // whatever bytes follow the two in memory.
    HighlighterRegistry reg;
    const std::shared_ptr<const Syntax> perl = reg.byLanguage("Perl")->syntax();
    const Result directive = exact(*perl, "=c", 0);
    EXPECT_EQ(followedBy(*perl, "=c", "ut", 0), directive);
    const Result next = exact(*perl, "my $x;", directive.state);
    ASSERT_EQ(next.tokens.size(), 1u);
    const Result code = exact(*perl, "my $x;", 0);
    EXPECT_GT(code.tokens.size(), 1u);
    // And "=cut" ends it.
    EXPECT_EQ(exact(*perl, "=cut", directive.state).state, 0);
}

} // namespace
