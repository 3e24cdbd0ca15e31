/*
 * Checks the syntax tokenizer through the highlighter registry. The tests turn tokens into
 * attribute:text pairs with dump and compare them for C++, HTML and Perl, showing that the state
 * left at the end of one line (an open comment, tag, script or heredoc) decides how the next line
 * is read. Another test pins token positions to UTF-16 code units. A randomized test feeds every
 * registered language a mix of fragments and checks that tokens stay ordered, inside the line and
 * with valid attributes.
 */
#include "platform/highlight/highlighter_registry.h"
#include "platform/highlight/token_stream.h"

#include <gtest/gtest.h>

using namespace cm;

namespace {

// "Attribute:text" for each non-blank token of each line.
QStringList dump(const HighlighterModel& m, const QStringList& lines) {
    QStringList r;
    // tokenizeLines returns one token list per input line, indexed like lines, so tokens[l] slices
    // lines[l].
    const auto tokens = tokenizeLines(*m.syntax(), lines);
    for (size_t l = 0; l < tokens.size(); ++l)
        for (const Token& t : tokens[l]) {
            const QString text = lines[qsizetype(l)].mid(t.start, t.length);
            // Runs of whitespace are tokens too, and skipping blank text keeps the expected lists
            // short.
            if (!text.trimmed().isEmpty())
                r << m.attribute(t.attribute).name + u':' + text;
        }
    return r;
}

} // namespace

TEST(Tokenizer, MultiLineCommentEditedInTheMiddle) {
    HighlighterRegistry reg;
    const HighlighterModel& cpp = *reg.byLanguage("C++");
    QStringList lines{"int a; /* start", "still comment", "end */ int b;"};
    EXPECT_EQ(dump(cpp, lines),
              (QStringList{"Reserved word:int", "Identifier:a", "Symbol:;", "Comment:/* start", "Comment:still comment",
                           "Comment:end */", "Reserved word:int", "Identifier:b", "Symbol:;"}));
    lines[1] = "still */ return 0;"; // closing the comment early changes the lines after it
    EXPECT_EQ(dump(cpp, lines),
              (QStringList{"Reserved word:int", "Identifier:a", "Symbol:;", "Comment:/* start", "Comment:still */",
                           "Reserved word:return", "Number:0", "Symbol:;", "Identifier:end", "Symbol:*/",
                           "Reserved word:int", "Identifier:b", "Symbol:;"}));
}

TEST(Tokenizer, StatesCarryMarkupScriptAndHeredocs) {
    HighlighterRegistry reg;
    const HighlighterModel& html = *reg.byLanguage("HTML document");
    EXPECT_EQ(dump(html, {"<a href=\"x", "y\">&amp;<script>var s = '<b>';", "</script><!-- c", "-->"}),
              (QStringList{"Tag:<a", "Attribute:href", "Symbol:=", "Value:\"x", "Value:y\"", "Tag:>", "Escape:&amp;",
                           "Tag:<script>", "Reserved word:var", "Identifier:s", "Symbol:=", "String:'<b>'", "Symbol:;",
                           "Tag:</script>", "Comment:<!-- c", "Comment:-->"}));
    const HighlighterModel& perl = *reg.byLanguage("Perl");
    // The heredoc marker makes the following lines string up to the line holding only EOT, after
    // which normal Perl rules resume.
    EXPECT_EQ(dump(perl, {"print <<EOT;", "my $x = 1;", "EOT", "$y =~ s/a/b/g;"}),
              (QStringList{"Function:print", "String:<<EOT", "Symbol:;", "String:my $x = 1;", "String:EOT",
                           "Variable:$y", "Symbol:=~", "Regular expression:s/a/b/g", "Symbol:;"}));
}

TEST(Tokenizer, PositionsCountCharactersNotBytes) {
    HighlighterRegistry reg;
    const HighlighterModel& py = *reg.byLanguage("Python");
    std::vector<Token> tokens;
    // There are seven tokens because blanks count: s, space, =, space, the string at 4 (5 units),
    // a space at 9, and the comment "# ü" at 10.
    tokenizeText(*py.syntax(), u"s = 'é😀' # ü", 0, &tokens);
    ASSERT_EQ(tokens.size(), 7u);
    EXPECT_EQ(tokens[4].start, 4);  // the string
    EXPECT_EQ(tokens[4].length, 5); // quote, é, two code units, quote
    EXPECT_EQ(tokens[6].start, 10);
    EXPECT_EQ(tokens[6].length, 3);
}

TEST(Tokenizer, EveryLanguageSurvivesArbitraryText) {
    // Fragments that open and close every kind of construct, in random order.
    const char* pieces[] = {
        "\"",       "'",         "`",    "\\",  "/",   "*",     "{",   "}",    "(",      ")",        "<",
        ">",        "?",         "!",    "#",   "$",   "%",     "@",   "&",    ";",      ":",        "=",
        "-",        " ",         "\t",   "x",   "end", "<<EOT", "EOT", "=pod", "=cut",   "<?php",    "?>",
        "<script>", "</script>", "<!--", "-->", "(*",  "*)",    "{$",  "0x1F", "1.5e-3", "\xC3\xA9", "\xF0\x9F\x98\x80",
        "\xFF",     "s{",        "rem",  "[",   "]",   "~"};
    const int count = int(sizeof(pieces) / sizeof(pieces[0]));
    HighlighterRegistry reg;
    unsigned seed = 12345;
    // A fixed seed makes every run generate the same lines, so a failure prints a line that can be
    // reproduced; shifting by 16 keeps the higher bits of each step.
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (HighlighterModel* m : reg.models()) {
        int state = 0;
        for (int line = 0; line < 300; ++line) {
            std::string text;
            for (int k = int(next() % 12); k > 0; --k)
                text += pieces[next() % unsigned(count)];
            TokenList out;
            // The returned state feeds the next line, so constructs left open by earlier random
            // lines carry forward as they would in a file.
            state = m->syntax()->tokenizeLine(text.data(), int(text.size()), state, out);
            int pos = 0;
            for (const Token& t : out.tokens()) {
                // start may skip past pos, since gaps are allowed, but never goes back, so tokens
                // are sorted and never overlap; the bound is the UTF-8 byte length of the line.
                ASSERT_GE(t.start, pos) << m->languageName().toStdString() << ": " << text;
                ASSERT_GT(t.length, 0);
                ASSERT_LE(t.start + t.length, int(text.size())) << m->languageName().toStdString() << ": " << text;
                ASSERT_GE(t.attribute, 0);
                ASSERT_LT(t.attribute, m->attributeCount());
                pos = t.start + t.length;
            }
        }
    }
}
