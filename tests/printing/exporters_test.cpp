/*
 * Checks the HTML and RTF exporters against exact expected output for a small sample. Further
 * cases cover the escaping rules, exports of C++ tokens produced by the registered highlighter,
 * and plain text without tokens. The helpers for default extensions and line splitting are tested
 * last. An ExportSource pairs the text lines with a per-line list of tokens and the attribute
 * table those tokens index, and both exporters turn that into styled text.
 */
#include "printing/core/exporters.h"
#include "platform/highlight/highlighter_registry.h"
#include "platform/highlight/token_stream.h"

#include <gtest/gtest.h>

using namespace cm;

namespace {

// "if (a<b)" with a bold blue keyword and a plain identifier attribute.
ExportSource smallSample() {
    ExportSource src;
    src.lines = {QStringLiteral("if (a<b)"), QString::fromUtf8("x = \"\u00e9\u20ac\u4e2d{}\\\"")};
    // Colours are stored with red in the low byte: the keyword's 0xFF0000 comes out as #0000FF in
    // HTML and as the blue entry in the RTF colour table.
    src.attributes = {{QStringLiteral("Identifier"), Role::Identifier, kColorNone, kColorNone, 0},
                      {QStringLiteral("Reserved Word"), Role::Keyword, 0xFF0000, kColorNone, StyleBold},
                      {QStringLiteral("String"), Role::String, 0x0000FF, 0xFFFFFF, StyleItalic}};
    // Each token is start, length and attribute index, so {0, 2, 1} marks "if" as a Reserved Word;
    // the identifier attribute has no colour or style.
    src.tokens = {{{0, 2, 1}, {4, 1, 0}, {6, 1, 0}}, {{4, 9, 2}}};
    return src;
}

} // namespace

TEST(Exporters, HtmlGolden) {
    ExportOptions o;
    o.title = QStringLiteral("Source File Exported to File");
    const QString html = QString::fromUtf8(exportHtml(smallSample(), o));
    // The identifier attribute gets no class and its tokens are written as plain text, and a rule
    // lists only colours other than kColorNone and the style flags that are set.
    const QString expected = QString::fromUtf8(
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Source File Exported to File</title>\n<style>\n"
        "body { background-color: #FFFFFF; }\n"
        "pre { font-family: \"Courier New\", monospace; font-size: 10pt; color: #000000; }\n"
        ".a1 { color: #0000FF; font-weight: bold; }\n"
        ".a2 { color: #FF0000; background-color: #FFFFFF; font-style: italic; }\n"
        "</style>\n</head>\n<body>\n<pre>"
        "<span class=\"a1\">if</span> (a&lt;b)\n"
        "x = <span class=\"a2\">&quot;\u00e9\u20ac\u4e2d{}\\&quot;</span>\n"
        "</pre>\n</body>\n</html>\n");
    EXPECT_EQ(html, expected);
}

TEST(Exporters, RtfGolden) {
    ExportOptions o;
    o.title = QStringLiteral("T{1}");
    const QByteArray rtf = exportRtf(smallSample(), o);
    const QByteArray expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}\n"
        "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green255\\blue255;\\red0\\green0\\blue255;"
        "\\red255\\green0\\blue0;}\n{\\info{\\title T\\{1\\}}}\n\\f0\\fs20\\cf1\n"
        "{\\cf3\\b if} (a<b)\\par\n"
        "x = {\\cf4\\highlight2\\i \"\\'e9\\'80\\u20013?\\{\\}\\\\\"}\\par\n}\n";
    EXPECT_EQ(rtf, expected);
}

TEST(Exporters, RtfEscapesBeyondSixteenBits) {
    // U+1F600 is a surrogate pair: two signed \u values.
    EXPECT_EQ(rtfEscape(QString::fromUtf8("\xF0\x9F\x98\x80")), QByteArray("\\u-10179?\\u-8704?"));
    // A tab becomes the \tab control word with a space to end it.
    EXPECT_EQ(rtfEscape(u"a\tb"), QByteArray("a\\tab b"));
}

TEST(Exporters, CppTokensExportEscapedWithKeywordColour) {
    HighlighterModel* cpp = highlighters().byLanguage(QStringLiteral("C++"));
    ASSERT_NE(cpp, nullptr);
    ExportSource src;
    src.lines = {QStringLiteral("if (a<b && c>\"d\")")};
    src.tokens = tokenizeLines(*cpp->syntax(), src.lines);
    for (int i = 0; i < cpp->attributeCount(); ++i)
        src.attributes.push_back(cpp->attribute(i));
    // The attribute of the first token, "if", is taken as the keyword attribute.
    const int keyword = src.tokens[0].front().attribute;
    const QString html = QString::fromUtf8(exportHtml(src, {}));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b &amp;&amp; c&gt;"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("&quot;d&quot;")));
    // The colour is checked only when the highlighter gives the keyword one.
    if (cpp->attribute(keyword).foreground != kColorNone) {
        EXPECT_TRUE(html.contains(htmlColor(cpp->attribute(keyword).foreground)));
    }
    // The < before b must never appear unescaped.
    EXPECT_FALSE(html.contains(QLatin1Char('<') + QStringLiteral("b &amp;")));
}

TEST(Exporters, PlainTextWithoutHighlighter) {
    ExportSource src;
    src.lines = {QStringLiteral("a < b"), QString()};
    const QString html = QString::fromUtf8(exportHtml(src, {}));
    EXPECT_TRUE(html.contains(QStringLiteral("<pre>a &lt; b\n\n</pre>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<span")));
    // With no tokens, the text is written as it stands after the default colour, and the empty
    // line still ends with \par.
    EXPECT_TRUE(exportRtf(src, {}).endsWith("\\cf1\na < b\\par\n\\par\n}\n"));
}

TEST(Exporters, DefaultExtensionOnlyWhenNoneGiven) {
    struct Case {
        const char* in;
        const char* out;
    };
    // An extension is looked for only in the last path part, so a dot in a folder does not count,
    // and /tmp/.hidden is left unchanged.
    for (const Case& c : {Case{"/tmp/out", "/tmp/out.html"}, Case{"/tmp/out.txt", "/tmp/out.txt"},
                          Case{"/tmp/a.b/out", "/tmp/a.b/out.html"}, Case{"/tmp/.hidden", "/tmp/.hidden"}})
        EXPECT_EQ(withDefaultExtension(QLatin1String(c.in), QStringLiteral(".html")), QLatin1String(c.out)) << c.in;
}

TEST(Exporters, TextLinesSplitAtAnyLineEnd) {
    EXPECT_EQ(textLines(QStringLiteral("a\r\nb\rc\nd")), (QStringList{"a", "b", "c", "d"}));
    // A line end at the very end adds no empty line, but a blank line before it is kept; empty
    // text still gives one empty line.
    EXPECT_EQ(textLines(QStringLiteral("a\n")), QStringList{"a"});
    EXPECT_EQ(textLines(QStringLiteral("a\n\n")), (QStringList{"a", ""}));
    EXPECT_EQ(textLines(QString()), QStringList{""});
}
