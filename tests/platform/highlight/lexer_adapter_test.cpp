/*
 * Tests the Scintilla lexer adapter, which styles editor text from a HighlighterModel, and the
 * highlighter menu. expectStylesMatchTokens colourises a whole editor and checks each byte's style
 * against tokenizeLine run line by line, with the state carried from each line to the next. The
 * tests cover restyling after edits inside a multi-line comment, and colour and keyword changes in
 * the model reaching attached editors. They also cover lazy styling of a large document and menu
 * actions that carry the language name.
 */
#include "platform/highlight/lexer_adapter.h"
#include "platform/highlight/highlighter_menu.h"
#include "platform/highlight/highlighter_registry.h"
#include "platform/highlight/token_stream.h"

#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>
#include <QMenu>

using namespace cm;

namespace {

// Styles every position and compares with a display-free tokenization.
void expectStylesMatchTokens(QsciScintilla& ed, const HighlighterModel& m) {
    // Start 0 with end -1 styles the whole document, so every position read below has a style.
    ed.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    const QByteArray text = ed.text().toUtf8();
    const QList<QByteArray> lines = text.split('\n');
    // Bytes covered by no token are expected to carry the Space attribute; style numbers are
    // compared directly with attribute indices.
    int state = 0, pos = 0, space = m.attributeIndex("Space");
    for (const QByteArray& line : lines) {
        TokenList out;
        state = m.syntax()->tokenizeLine(line.constData(), int(line.size()), state, out);
        // Positions are byte offsets, so the UTF-8 bytes are compared, not characters.
        std::vector<int> expected(size_t(line.size()), space);
        for (const Token& t : out.tokens())
            for (int k = 0; k < t.length; ++k)
                expected[size_t(t.start + k)] = t.attribute;
        for (int k = 0; k < line.size(); ++k)
            ASSERT_EQ(ed.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(pos + k)),
                      expected[size_t(k)])
                << "at " << pos + k << " in: " << line.toStdString();
        // The +1 skips the '\n' that split removed.
        pos += int(line.size()) + 1;
    }
}

} // namespace

TEST(LexerAdapter, EditInsideMultiLineCommentRestylesTheLinesAfter) {
    HighlighterRegistry reg;
    HighlighterModel* cpp = reg.byLanguage("C++");
    QsciScintilla ed;
    ed.setUtf8(true);
    // The language is given in lower case and must still resolve.
    ed.setLexer(createLexerAdapter("c++", &ed, reg));
    // A comment spanning three lines, a continued #define and a two-byte "é" exercise carried
    // state and byte positions together.
    ed.setText("int a; /* one\ntwo\nthree */ int b;\n#define X \\\n  1\nconst char* s = \"é\";\n");
    expectStylesMatchTokens(ed, *cpp);
    const int comment = cpp->attributeIndex("Comment");
    EXPECT_EQ(ed.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 15UL), comment); // "two"

    // Line index 1 is the second line; after the three inserted bytes, "two" starts at 17 and its
    // "w" is at 18.
    ed.insertAt("*/ ", 1, 0); // close the comment at the start of line 2
    expectStylesMatchTokens(ed, *cpp);
    EXPECT_NE(ed.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 18UL), comment); // "two" is code now

    // Selects the same three bytes at the start of the second line.
    ed.setSelection(1, 0, 1, 3);
    ed.removeSelectedText(); // and open it again
    expectStylesMatchTokens(ed, *cpp);
    EXPECT_EQ(ed.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 15UL), comment);
}

TEST(LexerAdapter, ColourChangeReachesEveryEditorOfTheLanguage) {
    HighlighterRegistry reg;
    HighlighterModel* py = reg.byLanguage("Python");
    QsciScintilla a, b;
    // Two adapters over one model, one per editor.
    auto* la = static_cast<LexerAdapter*>(createLexerAdapter("Python", &a, reg));
    auto* lb = static_cast<LexerAdapter*>(createLexerAdapter("Python", &b, reg));
    a.setLexer(la);
    b.setLexer(lb);
    const int kw = py->attributeIndex("Reserved word");
    // Changing only the model must update the style settings in both editors, with no call made on
    // the adapters.
    py->setAttribute(kw, 0x0000FF, 0x00FF00, StyleItalic); // red on green
    for (QsciScintilla* ed : {&a, &b}) {
        // The colour is read back as the same integer the model holds: 0x0000FF set, 0x0000FF
        // read.
        EXPECT_EQ(ed->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, static_cast<unsigned long>(kw)), 0x0000FF);
        EXPECT_EQ(ed->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, static_cast<unsigned long>(kw)), 0x00FF00);
        EXPECT_EQ(ed->SendScintilla(QsciScintillaBase::SCI_STYLEGETITALIC, static_cast<unsigned long>(kw)), 1);
        EXPECT_EQ(ed->SendScintilla(QsciScintillaBase::SCI_STYLEGETBOLD, static_cast<unsigned long>(kw)), 0);
    }
    EXPECT_EQ(la->description(kw), "Reserved word");
    // attributeCount is one past the last attribute index, so it gets an empty description.
    EXPECT_TRUE(la->description(py->attributeCount()).isEmpty());
    // "(none)" names no language, so no adapter is made.
    EXPECT_EQ(createLexerAdapter("(none)", &a, reg), nullptr);
}

TEST(LexerAdapter, GeneralKeywordChangeRestylesOpenDocuments) {
    HighlighterRegistry reg;
    HighlighterModel* g = reg.byLanguage("General");
    QsciScintilla ed;
    ed.setLexer(createLexerAdapter("General", &ed, reg));
    ed.setText("alpha beta\n");
    ed.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    const int kw = g->attributeIndex("Reserved word");
    // Position 6 is the "b" of "beta", not yet a keyword.
    EXPECT_NE(ed.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 6UL), kw);
    GeneralOptions o = g->generalOptions();
    o.keywords << "beta";
    g->setGeneralOptions(o);
    // Recolouring after setGeneralOptions must use the new keyword list.
    ed.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    EXPECT_EQ(ed.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 6UL), kw);
}

TEST(LexerAdapter, HugeTextIsStyledAsShownAndCarriesStateToTheEnd) {
    // Attaching styles the screen and a bounded chunk, not megabytes; text
    // further on is styled when asked for, with the state of the lines before.
    HighlighterRegistry reg;
    HighlighterModel* cpp = reg.byLanguage("C++");
    // The comment opened on the first line stays open through about 4 MiB of lines and closes only
    // on the last line.
    QByteArray text = "/* opened here\n";
    while (text.size() < 4 * 1024 * 1024)
        text += "int x = 1; still inside the comment\n";
    text += "closed */ int y;\n";
    QsciScintilla ed;
    ed.resize(400, 300);
    // The text goes in through Scintilla before the lexer is attached, so attaching does the first
    // styling.
    ed.SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, text.constData());
    ed.setLexer(createLexerAdapter("C++", &ed, reg));
    const long length = ed.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const long styled = ed.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
    EXPECT_GT(styled, 0);
    // Attaching styles only up to a bounded point, well under 1 MiB of the 4 MiB.
    EXPECT_LT(styled, 1024 * 1024);
    // Moves to the end, then styles the rest from where styling stopped.
    ed.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(length));
    ed.SendScintilla(QsciScintillaBase::SCI_COLOURISE, static_cast<unsigned long>(styled), long(length));
    EXPECT_EQ(ed.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED), length);
    const int comment = cpp->attributeIndex("Comment");
    EXPECT_EQ(ed.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(length - 12)), comment);
    // length-3 is the "y" of "int y", after the comment has closed.
    EXPECT_NE(ed.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(length - 3)), comment);
}

TEST(HighlighterMenu, ItemsCarryTheLanguageInTheirData) {
    HighlighterRegistry reg;
    QMenu menu;
    QString chosen = "unset";
    fillHighlighterMenu(
        &menu, "perl", [&](const QString& l) { chosen = l; }, reg);
    fillHighlighterMenu(
        &menu, "perl", [&](const QString& l) { chosen = l; }, reg); // rebuilt on each opening
    const QList<QAction*> actions = menu.actions();
    // 45 actions are "(none)" plus the 44 languages, so the second fill replaced the items instead
    // of adding to them.
    ASSERT_EQ(actions.size(), 45);
    EXPECT_EQ(actions[0]->text(), "(none)");
    EXPECT_FALSE(actions[0]->isChecked());
    // The language given as "perl" in lower case must still check only the Perl item.
    int checked = 0;
    for (QAction* a : actions)
        if (a->isChecked()) {
            ++checked;
            EXPECT_EQ(a->data().toString(), "Perl");
        }
    EXPECT_EQ(checked, 1);
    // The +1 skips the "(none)" item at index 0.
    QAction* tcl = actions[reg.highlighterList().indexOf("Tcl/Tk") + 1];
    tcl->setText("&Tcl/Tk"); // a desktop adding an accelerator must not matter
    // The language comes from the action's data, so the changed text does not affect it.
    tcl->trigger();
    EXPECT_EQ(chosen, "Tcl/Tk");
    // "(none)" reports an empty language name.
    actions[0]->trigger();
    EXPECT_EQ(chosen, "");
}
