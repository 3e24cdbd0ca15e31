// The highlighter attachment point.
#include "platform/editor/editor.h"
#include "platform/editor/editor_qt.h"

#include <Qsci/qscilexercustom.h>
#include <gtest/gtest.h>

namespace cm {

namespace {
// A minimal custom lexer: it gives every requested range style 0, counts how often it styles text,
// and stores the base colors and font it is handed; Q_OBJECT needs the moc include at the end of
// the file.
class TestLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    const char* language() const override { return "Test"; }
    QString description(int style) const override { return style == 0 ? QStringLiteral("Default") : QString(); }
    void styleText(int start, int end) override {
        startStyling(start);
        setStyling(end - start, 0);
        ++styled;
    }
    // Q_INVOKABLE makes this reachable through Qt's meta-object system; the checks after attaching
    // show the editor's colors and font arrive here.
    Q_INVOKABLE void setBaseStyle(QColor fg, QColor bg, QFont font) {
        baseFg = fg;
        baseBg = bg;
        baseFont = font;
    }
    int styled = 0;
    QColor baseFg, baseBg;
    QFont baseFont;
};
} // namespace

TEST(EditorLexer, AttachAndDetach) {
    Editor e;
    EditorOptions o = e.options();
    // Colors are stored in blue-green-red byte order, so 0x0000FF puts 0xFF in the red channel.
    o.font.color = 0x0000FF; // red
    o.color = 0xF0F0F0;
    e.applyOptions(o);
    TestLexer lexer;
    e.setHighlighterAdapter(&lexer);
    EXPECT_EQ(e.highlighterAdapter(), &lexer);
    EXPECT_EQ(lexer.baseFg, QColor(Qt::red));
    EXPECT_EQ(lexer.baseBg, bgrToColor(0xF0F0F0));
    // The font size was never set, so 10 comes from the option defaults.
    EXPECT_EQ(lexer.baseFont.pointSize(), 10);
    e.loadUtf8("some text\n");
    // Colourising from 0 to -1 forces the whole document to be styled, which must call styleText.
    e.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    EXPECT_GT(lexer.styled, 0);
    e.setHighlighterAdapter(nullptr);
    EXPECT_EQ(e.highlighterAdapter(), nullptr);
    e.setCaret(1, 5);
    e.insertAtCaret(QStringLiteral("!"));
    // Columns are caret positions counted from 1, so (1, 5) sits after "some"; editing still works
    // once no lexer is attached.
    EXPECT_EQ(e.utf8Bytes(), QByteArray("some! text\n"));
}

TEST(EditorLexer, AdapterDestroyedFirst) {
    Editor e;
    {
        TestLexer lexer;
        e.setHighlighterAdapter(&lexer);
    }
    // The lexer was destroyed while still attached; the editor notices and stops reporting it
    // rather than keep a dangling pointer.
    EXPECT_EQ(e.highlighterAdapter(), nullptr);
    e.loadUtf8("still works");
    EXPECT_EQ(e.lineCount(), 1);
}

} // namespace cm

#include "editor_lexer_test.moc"
