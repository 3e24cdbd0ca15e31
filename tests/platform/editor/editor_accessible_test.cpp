// Bookkeeping the editor does itself in place of QScintilla's per-change
// handlers: its accessible object, margin text, buffer room on load.
#include "platform/editor/editor.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QAccessibleTextInterface>

namespace cm {

using B = QsciScintillaBase;

TEST(EditorAccessible, OffsetsCountUtf16UnitsAcrossLinesAndEdits) {
    Editor e;
    // Two-byte, three-byte and four-byte characters (the last two UTF-16 units).
    e.loadUtf8("caf\xc3\xa9\n\xe2\x82\xac\xf0\x9f\x98\x80x\r\nend");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&e);
    ASSERT_NE(iface, nullptr);
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_NE(text, nullptr); // ours: QScintilla's would count from the start on every change
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    const QString all = e.allText();
    EXPECT_EQ(text->characterCount(), all.size());
    for (int offset = 0; offset <= all.size(); ++offset) {
        text->setCursorPosition(offset);
        // Inside a surrogate pair or a CR LF the caret stays on a boundary.
        if (offset > 0 && (all.at(offset - 1).isHighSurrogate() || all.mid(offset - 1, 2) == QLatin1String("\r\n")))
            continue;
        EXPECT_EQ(text->cursorPosition(), offset) << offset;
        EXPECT_EQ(text->text(0, offset), all.left(offset)) << offset;
    }
    text->setSelection(0, 5, 9);
    int start = 0, end = 0;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 9);
    EXPECT_EQ(e.selectedText(), all.mid(5, 4));

    // The index follows edits.
    e.setCaret(2, 1);
    e.insertAtCaret(QStringLiteral("\u00e9\u00e9\n"));
    const QString edited = e.allText();
    EXPECT_EQ(text->characterCount(), edited.size());
    EXPECT_EQ(text->cursorPosition(), edited.indexOf(QStringLiteral("\u20ac")));
    EXPECT_EQ(text->text(edited.size() - 3, edited.size()), QStringLiteral("end"));
}

TEST(EditorGutter, TextNumbersAreClearedWhenPlainNumbersReturn) {
    Editor e;
    e.resize(400, 300);
    e.loadUtf8("a\nb\nc\n");
    EditorOptions o = e.options();
    o.gutter.visible = true;
    o.gutter.showLineNumbers = true;
    o.gutter.leadingZeros = true;
    o.gutter.digitCount = 3;
    e.applyOptions(o);
    auto marginText = [&e](int line) {
        const long size =
            e.SendScintilla(B::SCI_MARGINGETTEXT, static_cast<unsigned long>(line), static_cast<void*>(nullptr));
        QByteArray bytes(size, '\0');
        e.SendScintilla(B::SCI_MARGINGETTEXT, static_cast<unsigned long>(line), static_cast<void*>(bytes.data()));
        return bytes;
    };
    EXPECT_EQ(marginText(1), QByteArray("002"));
    o.gutter.leadingZeros = false;
    e.applyOptions(o);
    EXPECT_EQ(marginText(1), QByteArray());
    EXPECT_EQ(e.SendScintilla(B::SCI_GETMARGINTYPEN, 1UL), long(B::SC_MARGIN_NUMBER));
}

TEST(EditorLoad, HugeTextKeepsEveryByteAndTypingAfterItIsOneUndoStep) {
    // Loading reserves room past the text; what is loaded and typed is exact.
    QByteArray big(3 * 1024 * 1024, 'x');
    for (qsizetype i = 99; i < big.size(); i += 100)
        big[i] = '\n';
    Editor e;
    e.loadUtf8(big);
    EXPECT_EQ(e.utf8Bytes(), big);
    e.SendScintilla(B::SCI_DOCUMENTEND);
    e.insertAtCaret(QStringLiteral("tail"));
    EXPECT_EQ(e.utf8Bytes(), big + "tail");
    EXPECT_TRUE(e.isDocModified());
    e.undo();
    EXPECT_EQ(e.utf8Bytes(), big);
    EXPECT_FALSE(e.isDocModified());
}

} // namespace cm
