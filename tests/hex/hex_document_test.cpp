/*
 * Drives the hex editor's document model through the shared fixture, which loads bytes into doc
 * and reads them back with data(). It covers nibble and byte edits, typing in overwrite and insert
 * mode, seeking, hex and text exchange, size locking, undo depth, markers, range conversion, caret
 * moves and status texts. Each edit is checked against its undo description and, where it matters,
 * against undo restoring bytes, selection and change marks.
 */
#include "hex_test_util.h"

#include "hex/core/hex_status.h"

using namespace cm;
using cm::test::HexDocFixture;

namespace {
// Each int is truncated to one byte, so values such as 0xFF can be written.
QByteArray bytes(std::initializer_list<int> list) {
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}
} // namespace

using HexDocument_ = HexDocFixture;

TEST_F(HexDocument_, NibbleInsertAndDeleteAtHighAndLowDigitWithUndo) {
    // The digits 1 2 3 4 are edited at byte 0: inserting a zero before or after the high digit
    // gives 01 23 40 or 10 23 40, and deleting the high or low digit gives 23 40 or 13 40.
    struct Case {
        bool insert;
        bool atHigh;
        QByteArray expected;
    };
    const Case cases[] = {
        {true, true, bytes({0x01, 0x23, 0x40})},
        {true, false, bytes({0x10, 0x23, 0x40})},
        {false, true, bytes({0x23, 0x40})},
        {false, false, bytes({0x13, 0x40})},
    };
    for (const Case& c : cases) {
        load(bytes({0x12, 0x34}));
        ASSERT_TRUE(c.insert ? doc.InsertNibble(0, c.atHigh) : doc.DeleteNibble(0, c.atHigh));
        EXPECT_EQ(data(), c.expected) << c.insert << c.atHigh;
        EXPECT_EQ(doc.UndoDescription(), c.insert ? QStringLiteral("Insert nibble") : QStringLiteral("Delete nibble"));
        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(data(), bytes({0x12, 0x34})) << c.insert << c.atHigh;
        EXPECT_FALSE(doc.isModified());
    }
}

TEST_F(HexDocument_, NibbleShiftAcrossChunksAndUndo) {
    // Over three megabytes of seeded random data, so the shift runs across the whole buffer and
    // the result is repeatable.
    const QByteArray original = test::randomBytes(3 * 1024 * 1024 + 17, 7);
    load(original);
    ASSERT_TRUE(doc.InsertNibble(5, false));
    const QByteArray shifted = data();
    ASSERT_EQ(shifted.size(), original.size() + 1);
    // Every digit after byte 5's high digit moved one place on.
    for (qint64 i : {qint64(6), qint64(1 << 20), qint64(original.size() - 1)}) {
        // A zero inserted at byte 5's low digit moves every later digit one place on, so byte i
        // takes its high digit from the low digit of byte i-1 and its low digit from the high
        // digit of byte i.
        const uchar expect = uchar(((uchar(original[i - 1]) & 0x0F) << 4) | (uchar(original[i]) >> 4));
        ASSERT_EQ(uchar(shifted[i]), expect) << i;
    }
    ASSERT_TRUE(doc.DeleteNibble(5, false));
    // Deleting the same digit shifts the digits back, but the data keeps its extra byte, so only
    // the prefix is compared; the two undos restore the exact original.
    EXPECT_EQ(data().left(original.size()), original);
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(data(), original);
}

TEST_F(HexDocument_, OverwriteSetsChangeMarksAndUndoRestoresThem) {
    load("AB");
    EXPECT_FALSE(doc.typeHexDigit(QChar('g'))); // not a hex digit: refused
    // Typing '7' replaces the high digit of 0x41, giving 0x71, and marks that byte as changed.
    ASSERT_TRUE(doc.typeHexDigit(QChar('7')));
    EXPECT_EQ(data(), QByteArray("qB")); // 0x41 -> 0x71
    EXPECT_TRUE(doc.isMarked(0));
    EXPECT_FALSE(doc.isMarked(1));
    EXPECT_EQ(doc.UndoDescription(), QStringLiteral("Byte changed"));

    doc.moveCaret(1, 0, true, false);
    ASSERT_TRUE(doc.typeChar(U'Z'));
    EXPECT_EQ(data(), QByteArray("qZ"));
    EXPECT_TRUE(doc.isMarked(1));

    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(data(), QByteArray("qB"));
    EXPECT_FALSE(doc.isMarked(1));
    EXPECT_TRUE(doc.isMarked(0)); // undoing one byte keeps the other marks
    EXPECT_TRUE(doc.InCharField());
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(data(), QByteArray("AB"));
    EXPECT_FALSE(doc.isMarked(0));
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_EQ(doc.UndoDescription(), QStringLiteral("No Undo"));
    EXPECT_FALSE(doc.isModified());
}

TEST_F(HexDocument_, InsertModeTypingAtTheEnd) {
    doc.CreateEmptyFile(QStringLiteral("Untitled"));
    // In overwrite mode there is no byte to type into, so the empty data stays empty.
    EXPECT_FALSE(doc.typeHexDigit(QChar('A'))); // overwrite mode, empty data
    EXPECT_EQ(doc.DataSize(), 0);
    // Insert mode needs both the allow setting and the insert flag.
    doc.setAllowInsertMode(true);
    doc.setInsertFlag(true);
    ASSERT_TRUE(doc.insertMode());
    ASSERT_TRUE(doc.typeHexDigit(QChar('A')));
    EXPECT_EQ(data(), bytes({0xA0}));
    ASSERT_TRUE(doc.typeHexDigit(QChar('5')));
    EXPECT_EQ(data(), bytes({0xA5, 0x00})); // the trailing zero byte stays
    // After the low digit a zero byte sits past the typed byte, and the next two digits fill it,
    // giving A5 37 00.
    ASSERT_TRUE(doc.typeHexDigit(QChar('3')));
    ASSERT_TRUE(doc.typeHexDigit(QChar('7')));
    EXPECT_EQ(data(), bytes({0xA5, 0x37, 0x00}));
    EXPECT_FALSE(doc.isMarked(0)); // no change marks in insert mode
}

TEST_F(HexDocument_, InsertModeCharTypingAndSwitchingClearsMarks) {
    load("abc");
    // Typing '4' over 0x61 gives 0x41, the 'A' seen below, and marks byte 0.
    ASSERT_TRUE(doc.typeHexDigit(QChar('4')));
    EXPECT_TRUE(doc.isMarked(0));
    doc.setAllowInsertMode(true);
    // Leaving insert mode again clears the change marks; the third toggle turns insert mode back
    // on.
    doc.toggleInsertMode();
    doc.toggleInsertMode();
    EXPECT_FALSE(doc.isMarked(0));
    doc.toggleInsertMode();
    doc.moveCaret(1, 0, true, false);
    ASSERT_TRUE(doc.typeChar(U'X'));
    // In insert mode 'X' is inserted before byte 1 rather than written over it, and the caret
    // moves on to byte 2.
    EXPECT_EQ(data(), QByteArray("AXbc"));
    EXPECT_EQ(doc.GetCursorPos(), 2);
    EXPECT_EQ(doc.UndoDescription(), QStringLiteral("Insert buffer"));
}

TEST_F(HexDocument_, SeekClampsOrFails) {
    load(QByteArray(100, 'x'));
    // Origin 1 counts from the caret: +4000 from 0 clamps to the last byte 99, then -10 gives 89.
    EXPECT_TRUE(doc.Seek(4000, 1, false));
    EXPECT_EQ(doc.GetCursorPos(), 99);
    EXPECT_TRUE(doc.Seek(-10, 1, false));
    EXPECT_EQ(doc.GetCursorPos(), 89);
    // With the last argument true an out-of-range seek fails and leaves the caret where it was.
    EXPECT_FALSE(doc.Seek(4000, 1, true));
    EXPECT_EQ(doc.GetCursorPos(), 89);
    // Origin 2 counts from the last byte, giving 99 - 5 = 94, and origin 0 counts from the start,
    // where -5 clamps to 0.
    EXPECT_TRUE(doc.Seek(-5, 2, false));
    EXPECT_EQ(doc.GetCursorPos(), 94);
    EXPECT_TRUE(doc.Seek(-5, 0, false));
    EXPECT_EQ(doc.GetCursorPos(), 0);
    // 100 is one past the last byte and is refused.
    EXPECT_FALSE(doc.setSelStart(100));
    EXPECT_EQ(doc.lastError(), QStringLiteral("Invalid SelStart"));
    doc.CreateEmptyFile(QStringLiteral("Untitled"));
    // Empty data has no position to seek to, not even 0.
    EXPECT_FALSE(doc.Seek(0, 0, false));
}

TEST_F(HexDocument_, HexExchangeBothWays) {
    doc.CreateEmptyFile(QStringLiteral("Untitled"));
    // Pairs of hex digits are read regardless of case, while "zz" and the lone trailing "3" are
    // skipped.
    doc.setAsHex(QStringLiteral("4a 4B zz 3"));
    EXPECT_EQ(data(), bytes({0x4A, 0x4B}));
    EXPECT_EQ(doc.UndoDescription(), QStringLiteral("Insert buffer"));
    doc.setSwapNibbles(true);
    doc.setAsHex(QStringLiteral("4a 4B zz 3"));
    // With swapped nibbles each pair is read low digit first, so "4a" becomes 0xA4.
    EXPECT_EQ(data(), bytes({0xA4, 0xB4}));
    EXPECT_EQ(doc.UndoDescription(), QStringLiteral("Replace selection"));

    load(bytes({0x00, 0xFF}));
    // AsHex writes upper-case digit pairs with no separators, swapped the same way as the input.
    EXPECT_EQ(doc.AsHex(), QStringLiteral("00FF"));
    load(bytes({0x1F}));
    doc.setSwapNibbles(false);
    EXPECT_EQ(doc.AsHex(), QStringLiteral("1F"));
    doc.setSwapNibbles(true);
    EXPECT_EQ(doc.AsHex(), QStringLiteral("F1"));

    doc.setSwapNibbles(false);
    doc.setTranslation(ttEBCDIC);
    // Text goes through the chosen translation before it is stored.
    doc.setAsText(QStringLiteral("Hello"));
    EXPECT_EQ(data(), bytes({0xC8, 0x85, 0x93, 0x93, 0x96}));
}

TEST_F(HexDocument_, NoSizeChangeRefusesLengthChanges) {
    load("abcde");
    doc.setNoSizeChange(true);
    doc.setAllowInsertMode(true);
    doc.setInsertFlag(true);
    // With the size locked the insert flag has no effect.
    EXPECT_FALSE(doc.insertMode());
    doc.moveCaret(1, 0, false, false);
    doc.moveCaret(3, 0, false, true);
    // In overwrite mode the selection runs from byte 1 through byte 3 inclusive.
    ASSERT_EQ(doc.SelCount(), 3);
    // The replacement is cut to the three selected bytes, so only "VWX" is written.
    EXPECT_TRUE(doc.ReplaceSelection("VWXYZ"));
    EXPECT_EQ(data(), QByteArray("aVWXe"));
    EXPECT_FALSE(doc.DeleteSelection());
    EXPECT_FALSE(doc.deleteKey(true));
    EXPECT_FALSE(doc.backspace());
    EXPECT_FALSE(doc.InsertNibble(0, true));
    EXPECT_FALSE(doc.AppendBuffer("z"));
    EXPECT_EQ(data(), QByteArray("aVWXe"));
}

TEST_F(HexDocument_, UndoKeepsTheLast100Records) {
    load(QByteArray(200, '\0'));
    for (int i = 0; i < 101; ++i)
        ASSERT_TRUE(doc.ChangeByte(i, uchar(i + 1)));
    EXPECT_EQ(doc.undoCount(), 100);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(doc.Undo()) << i;
    EXPECT_FALSE(doc.CanUndo());
    QByteArray expected(200, '\0');
    expected[0] = 1; // the first change fell out of the history
    EXPECT_EQ(data(), expected);
}

TEST_F(HexDocument_, DeleteKeysAndBackspace) {
    load("abcdef");
    EXPECT_FALSE(doc.deleteKey(false)); // overwrite mode: plain Delete does nothing
    doc.moveCaret(2, 0, false, false);
    // Ctrl+Delete removes the byte under the caret, the 'c' at index 2.
    EXPECT_TRUE(doc.deleteKey(true)); // Ctrl+Delete removes the caret byte
    EXPECT_EQ(data(), QByteArray("abdef"));
    EXPECT_EQ(doc.UndoDescription(), QStringLiteral("Byte(s) removed"));

    doc.setAllowInsertMode(true);
    doc.setInsertFlag(true);
    doc.moveCaret(1, 0, false, false);
    doc.moveCaret(3, 0, false, true); // insert mode: anchor 1, end 3-1
    EXPECT_EQ(doc.selLow(), 1);
    EXPECT_EQ(doc.selHigh(), 2);
    // The selection "bd" is removed from "abdef".
    EXPECT_TRUE(doc.backspace());
    EXPECT_EQ(data(), QByteArray("aef"));
    doc.moveCaret(2, 0, false, false);
    // With no selection, backspace removes the byte left of the caret, the 'e' at index 1, and the
    // caret moves back to 1.
    EXPECT_TRUE(doc.backspace());
    EXPECT_EQ(data(), QByteArray("af"));
    EXPECT_EQ(doc.GetCursorPos(), 1);
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(data(), QByteArray("abcdef"));
}

TEST_F(HexDocument_, MarkersAcceptOnlyZeroToNine) {
    // At 16 bytes per row, 100 bytes fill 7 rows and row 6 starts at byte 96.
    load(QByteArray(100, 'x')); // 7 rows
    EXPECT_FALSE(doc.SetMarker(-1, 2));
    EXPECT_EQ(doc.lastError(), QStringLiteral("SetMarker : Invalid marker index"));
    EXPECT_FALSE(doc.SetMarker(10, 2));
    EXPECT_EQ(doc.GetMarker(-1), -1);
    EXPECT_EQ(doc.GetMarker(10), -1);
    ASSERT_TRUE(doc.SetMarker(3, 6));
    EXPECT_EQ(doc.markerOfRow(6), 3);
    EXPECT_TRUE(doc.gotoMarker(3));
    EXPECT_EQ(doc.GetCursorPos(), 96);
    doc.moveCaret(0, 0, false, false);
    EXPECT_TRUE(doc.gotoMarker(4)); // unset: start of the caret's row
    EXPECT_EQ(doc.GetCursorPos(), 0);
    doc.moveCaret(20, 0, false, false);
    // The selection covers bytes 20 through 99, 80 bytes in all.
    doc.moveCaret(99, 0, false, true);
    ASSERT_TRUE(doc.DeleteSelection()); // 20 bytes left: 2 rows
    EXPECT_FALSE(doc.gotoMarker(3));
    EXPECT_EQ(doc.GetMarker(3), -1); // its row is gone: cleared
}

TEST_F(HexDocument_, ConvertRangeIsOneUndoStep) {
    load(QByteArray(100000, 'a'));
    // Both ends are included, so 11 bytes are converted.
    ASSERT_TRUE(doc.ConvertRange(70000, 70010, ttEBCDIC, ttAnsi));
    const QByteArray d = data();
    EXPECT_EQ(d.count(char(0x81)), 11);
    EXPECT_EQ(d[69999], 'a');
    EXPECT_EQ(uchar(d[70000]), 0x81);
    EXPECT_EQ(uchar(d[70010]), 0x81);
    EXPECT_EQ(d[70011], 'a');
    // A conversion sets no change marks.
    EXPECT_FALSE(doc.isMarked(70000));
    EXPECT_EQ(doc.UndoDescription(), QStringLiteral("Convert"));
    // A reversed range, an end past the last byte and a conversion to the same charset are all
    // refused.
    EXPECT_FALSE(doc.ConvertRange(5, 4, ttEBCDIC, ttAnsi));
    EXPECT_FALSE(doc.ConvertRange(0, 100000, ttEBCDIC, ttAnsi));
    EXPECT_FALSE(doc.ConvertRange(0, 5, ttAnsi, ttAnsi));
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(data(), QByteArray(100000, 'a'));
}

TEST_F(HexDocument_, LargeDeleteUndoGoesThroughDisk) {
    const QByteArray original = test::randomBytes(400 * 1024, 3);
    load(original);
    doc.moveCaret(1000, 0, false, false);
    doc.moveCaret(300000, 0, false, true);
    ASSERT_TRUE(doc.DeleteSelection());
    // Bytes 1000 through 300000 inclusive are 299001 bytes.
    EXPECT_EQ(doc.DataSize(), original.size() - 299001);
    EXPECT_EQ(doc.GetCursorPos(), 1000);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(data(), original);
    // Undo restores the selection as well as the bytes.
    EXPECT_EQ(doc.selLow(), 1000);
    EXPECT_EQ(doc.selHigh(), 300000);
}

TEST_F(HexDocument_, SelectionWithShiftAndCaretLimits) {
    load(QByteArray(40, 'x'));
    // In the hex area a step right first moves to the low digit of the same byte.
    doc.moveRight(false);
    EXPECT_EQ(doc.caretNibble(), 1);
    doc.moveRight(true);
    EXPECT_EQ(doc.GetCursorPos(), 1);
    EXPECT_EQ(doc.SelCount(), 2);
    doc.moveDown(true);
    // Moving down adds 16 bytes, one row: 1 + 16 = 17.
    EXPECT_EQ(doc.selHigh(), 17);
    doc.moveDown(false);
    doc.moveDown(false);
    EXPECT_EQ(doc.GetCursorPos(), 33);
    EXPECT_FALSE(doc.hasSelection());
    doc.moveRowEnd(false, false);
    EXPECT_EQ(doc.GetCursorPos(), 39); // limited to the data
    doc.moveRowEnd(true, false);
    doc.moveRight(false);
    doc.moveRight(false);
    // At the last byte's low digit further moves right stay put.
    EXPECT_EQ(doc.GetCursorPos(), 39);
    EXPECT_EQ(doc.caretNibble(), 1);
    doc.switchArea();
    EXPECT_TRUE(doc.InCharField());
    // Moving to the row start with selection keeps the caret in the character area.
    doc.moveRowStart(true, false);
    EXPECT_EQ(doc.GetCursorPos(), 0);
    EXPECT_TRUE(doc.InCharField());
}

TEST_F(HexDocument_, StatusTexts) {
    load(QByteArray(1234567, 'x'));
    doc.moveCaret(1000, 0, false, false);
    doc.moveCaret(2000, 0, false, true);
    const HexStatusTexts t = hexStatusTexts(doc);
    // Numbers are grouped with commas, and the selection shows its low and high ends.
    EXPECT_EQ(t.position, QStringLiteral("Pos: 2,000"));
    EXPECT_EQ(t.selection, QStringLiteral("Sel: 1,000 - 2,000"));
    EXPECT_EQ(t.size, QStringLiteral("Size: 1,234,567"));
    EXPECT_EQ(t.mode, QStringLiteral("Ovw"));
    EXPECT_EQ(t.access, QStringLiteral("RW"));
    EXPECT_EQ(t.fileState, QStringLiteral("A"));
    EXPECT_TRUE(t.modified.isEmpty());
    // Numbers below 1000 get no separator.
    EXPECT_EQ(groupedNumber(999), QStringLiteral("999"));
}
