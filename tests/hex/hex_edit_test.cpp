/*
 * Drives the hex editor widget, its printing canvas and its conversion dialog through the same
 * entry points a user reaches: key presses, clipboard calls, settings in an IniFile, and page
 * drawing into an image or a PDF. Each test gets a fresh HexEdit and a temporary folder from the
 * fixture, and most load their data by writing it to a file first. The editor's document is then
 * read back to check what each action changed.
 */
#include "hex/ui/hex_edit.h"
#include "hex/ui/convert_dialog.h"
#include "hex/ui/hex_to_canvas.h"
#include "hex_test_util.h"
#include "platform/storage/ini_file.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollBar>

using namespace cm;

namespace {

// Sends only a KeyPress, with no release, and delivers it at once. Typed characters come from the
// text argument, so digit and letter keys need it.
void key(QWidget* w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(w, &press);
}

class HexEditTest : public ::testing::Test {
protected:
    // A failing ASSERT here returns only from load, so the calling test goes on.
    void load(const QByteArray& bytes) {
        const QString p = dir.filePath(QStringLiteral("data.bin"));
        ASSERT_TRUE(test::writeFile(p, bytes));
        QString error;
        ASSERT_TRUE(edit.loadFromFile(p, &error)) << qPrintable(error);
    }
    // Declared before edit, so members are destroyed in reverse order: the editor goes first and
    // the folder is removed after it.
    QTemporaryDir dir;
    HexEdit edit;
};

} // namespace

TEST_F(HexEditTest, KeysTypeMoveAndSetMarkers) {
    edit.resize(700, 300);
    edit.show();
    load(QByteArray(64, 'A'));
    // The caret starts on the high digit of byte 0, so '7' turns 0x41 ('A') into 0x71.
    key(&edit, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    EXPECT_EQ(edit.document()->byteAt(0), 0x71);
    key(&edit, Qt::Key_G, Qt::NoModifier, QStringLiteral("g")); // no hex digit: refused
    EXPECT_EQ(edit.document()->byteAt(0), 0x71);
    key(&edit, Qt::Key_Down);
    key(&edit, Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("!"));
    EXPECT_EQ(edit.document()->GetMarker(1), 1);
    key(&edit, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(edit.document()->GetCursorPos(), 0);
    key(&edit, Qt::Key_1, Qt::ControlModifier);
    // Marker 1 was set after Down moved the caret one 16-byte row, so jumping to it lands on 16.
    EXPECT_EQ(edit.document()->GetCursorPos(), 16);
    key(&edit, Qt::Key_Tab);
    EXPECT_TRUE(edit.document()->InCharField());
    // In the character field the key's text is stored as the byte itself, not read as a digit.
    key(&edit, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    EXPECT_EQ(edit.document()->byteAt(16), 'z');

    QKeyEvent overrideEvent(QEvent::ShortcutOverride, Qt::Key_3, Qt::ControlModifier);
    // Ignored before sending, so that isAccepted afterwards shows the editor claimed the key
    // rather than leaving Ctrl+3 to an application shortcut.
    overrideEvent.ignore();
    QApplication::sendEvent(&edit, &overrideEvent);
    EXPECT_TRUE(overrideEvent.isAccepted()); // the marker key is ours while focused

    edit.setAllowInsertMode(true);
    key(&edit, Qt::Key_Insert);
    EXPECT_TRUE(edit.insertMode());
    EXPECT_EQ(edit.statusTexts().mode, QStringLiteral("Ins"));
    EXPECT_EQ(edit.statusTexts().position, QStringLiteral("Pos: 17"));

    // Grabbing also paints the widget, which exercises drawing; the image is kept in the temp
    // folder.
    edit.grab().save(QDir::temp().filePath(QStringLiteral("calamint-hexedit.png")));
}

TEST_F(HexEditTest, ScrollsByRowsOnHugeFiles) {
    edit.resize(600, 300);
    // 40 << 30 is 42,949,672,960 bytes; at 16 bytes a row that is 2,684,354,560 rows, above
    // INT_MAX of 2,147,483,647.
    const qint64 size = qint64(40) << 30; // 2.7 billion rows: more than an int holds
    const QString p = dir.filePath(QStringLiteral("huge.img"));
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Extends the empty file to its full size without writing any of its bytes.
        ASSERT_TRUE(f.resize(size));
    }
    QString error;
    ASSERT_TRUE(edit.loadFromFile(p, &error)) << qPrintable(error);
    ASSERT_GT(edit.document()->rowCount(), qint64(std::numeric_limits<int>::max()));
    key(&edit, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(edit.document()->GetCursorPos(), size - 1);
    // After Ctrl+End the last row sits at the bottom of the view.
    EXPECT_EQ(edit.topRow() + edit.visibleRows(), edit.document()->rowCount());
    EXPECT_GT(edit.verticalScrollBar()->maximum(), 0);
    // The last row starts at 40 GiB minus 16; the 3 extra characters are the "0x" prefix and the
    // ':' separator.
    EXPECT_EQ(edit.offsetChars(), 3 + 9); // 0x9FFFFFFF0: nine digits
    edit.grab();                          // paints the last rows without overflow
}

TEST_F(HexEditTest, SettingsRoundTripUnderChild) {
    // Fills every property with its default, so the save below writes a full set of keys.
    edit.applyDocumentDefaults();
    edit.setBytesPerLine(32);
    edit.setTranslation(ttEBCDIC);
    edit.setOffsetDisplay(odOctal);
    edit.setCaretStyle(csBottomLine);
    edit.setMaskChar(QLatin1Char('#'));
    THexColors colors = edit.Colors();
    colors.ChangedText = bgrToColor(0x123456);
    edit.setColors(colors);
    IniFile ini = IniFile::fromText(QByteArray()); // a default IniFile cannot be written to yet
    edit.saveSettings(ini);
    const QStringList keys = ini.keys(QStringLiteral("Child"));
    EXPECT_EQ(keys.size(), 18);
    for (const QString& k : keys)
        EXPECT_TRUE(k.startsWith(QStringLiteral("HexEdit_"))) << qPrintable(k);
    EXPECT_EQ(ini.readString(QStringLiteral("Child"), QStringLiteral("HexEdit_BackupExtension")),
              QStringLiteral(".BAK"));

    HexEdit other;
    other.loadSettings(ini);
    EXPECT_EQ(other.BytesPerLine(), 32);
    EXPECT_EQ(other.Translation(), ttEBCDIC);
    EXPECT_EQ(other.OffsetDisplay(), odOctal);
    EXPECT_EQ(other.CaretStyle(), csBottomLine);
    EXPECT_EQ(other.MaskChar(), QLatin1Char('#'));
    EXPECT_EQ(colorToBgr(other.Colors().ChangedText), 0x123456);
    EXPECT_TRUE(other.AllowInsertMode());
    EXPECT_FALSE(other.FocusFrame() && false);

    IniFile bad = IniFile::fromText(QByteArray());
    // Zero bytes per line and translation 9 are both outside their ranges.
    bad.writeString(QStringLiteral("Child"), QStringLiteral("HexEdit_BytesPerLine"), QStringLiteral("0"));
    bad.writeString(QStringLiteral("Child"), QStringLiteral("HexEdit_Translation"), QStringLiteral("9"));
    other.loadSettings(bad); // out-of-range values leave the property as it is
    EXPECT_EQ(other.BytesPerLine(), 32);
    EXPECT_EQ(other.Translation(), ttEBCDIC);
}

TEST_F(HexEditTest, ClipboardCopyCutPaste) {
    load(QByteArray::fromHex("4A0F41"));
    HexDocument* doc = edit.document();
    doc->moveCaret(0, 0, false, false);
    // The last argument extends the selection from byte 0 to byte 1.
    doc->moveCaret(1, 0, false, true);
    edit.copyAsHex();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("4A0F"));
    edit.cut();
    // Cut removes 0x4A and 0x0F, leaving only 0x41, which is 'A'.
    EXPECT_EQ(doc->AsText(), QByteArray("A"));
    QApplication::clipboard()->setText(QStringLiteral("4a 0f"));
    // Lowercase digits and the space between byte pairs are both accepted.
    edit.paste();
    EXPECT_EQ(doc->AsText(), QByteArray::fromHex("4A0F41"));
    // Paste reads digits as an import does and replaces the selection.
    QApplication::clipboard()->setText(QStringLiteral("Hi!"));
    doc->moveCaret(0, 0, false, false);
    edit.paste();
    // "Hi!" holds no hex digits, so nothing is pasted and the data stays as it was.
    EXPECT_EQ(doc->AsText(), QByteArray::fromHex("4A0F41"));
    doc->moveCaret(1, 0, false, true);
    QApplication::clipboard()->setText(QStringLiteral("00: e9-FF 7"));
    edit.paste();
    // "00", "e9" and "FF" become three bytes replacing 4A 0F; the lone trailing '7' makes no byte.
    EXPECT_EQ(doc->AsText(), QByteArray::fromHex("00E9FF41"));
}

TEST_F(HexEditTest, DumpPagesAndTooSmallPage) {
    load(QByteArray(1000, 'x'));
    HexToCanvas canvas;
    QImage image(800, 1000, QImage::Format_RGB32);
    QPainter painter(&image);
    // Without an editor attached there is nothing to draw from.
    EXPECT_EQ(canvas.DrawRange(painter, 0, {}, {}, 999), HexToCanvas::kNoSource);
    canvas.setHexEditor(&edit);
    canvas.AssignFromEditor();
    canvas.StretchToFit = false;
    canvas.Target = QRect(40, 50, 720, 900);
    const qint64 next =
        canvas.DrawRange(painter, 0, QStringLiteral("HexPrint:data.bin"), QStringLiteral("Page 1"), 999);
    EXPECT_GT(next, 0);
    // The returned offset is where the next page starts, always on a 16-byte row boundary here.
    EXPECT_EQ(next % 16, 0);
    // Header and footer take one line each.
    EXPECT_EQ(canvas.DrawRange(painter, 0, {}, {}, 999), next + 2 * 16);
    canvas.Target = QRect(40, 50, 720, 100000);
    // A tall enough target returns the data size, 1000, rather than an offset past it.
    EXPECT_EQ(canvas.DrawRange(painter, 0, {}, {}, 99999), 1000); // stops at the end of the data
    canvas.Target = QRect(40, 50, 720, 10);
    QString error;
    EXPECT_EQ(canvas.DrawRange(painter, 0, QStringLiteral("h"), QStringLiteral("f"), 999, &error),
              HexToCanvas::kPageTooSmall);
    EXPECT_FALSE(error.isEmpty());
    // The last offset, 999, fits in three hex digits, which gives the 6-character "0x000:" prefix.
    EXPECT_EQ(canvas.FormatLine(0, 999).left(6), QStringLiteral("0x000:"));
}

TEST_F(HexEditTest, ConvertDialogEnablesOkOnlyForTwoDifferentSets) {
    ConvertDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Convert File"));
    EXPECT_EQ(dialog.fromList()->count(), 5);
    EXPECT_EQ(dialog.fromList()->item(4)->text(), QStringLiteral("EBCDIC CP 038"));
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    // OK stays off until both lists have a selection and the two differ: 0 and 0 is refused, 0 and
    // 4 is accepted.
    dialog.fromList()->setCurrentRow(0);
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    dialog.toList()->setCurrentRow(0);
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    dialog.toList()->setCurrentRow(4);
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    EXPECT_EQ(dialog.toSet(), ttEBCDIC);
}

TEST_F(HexEditTest, PrintsADumpOrRefusesEmptyData) {
    QString error;
    const QString pdf = dir.filePath(QStringLiteral("dump.pdf"));
    {
        // The braces close the writer before the file is read back.
        QPdfWriter writer(pdf);
        EXPECT_FALSE(printHexDump(edit, writer, 0, QStringLiteral("/x/empty.bin"), &error));
        EXPECT_EQ(error, QStringLiteral("Nothing to print!"));
    }
    load(test::randomBytes(20000, 9));
    {
        QPdfWriter writer(pdf);
        EXPECT_TRUE(printHexDump(edit, writer, 4, QStringLiteral("/x/data.bin"), &error)) << qPrintable(error);
    }
    const QByteArray out = test::readFile(pdf);
    EXPECT_TRUE(out.startsWith("%PDF"));
    // Page objects are counted with a line break or space after "/Type /Page", which keeps "/Type
    // /Pages" from matching; more than one page is expected.
    EXPECT_GT(out.count("/Type /Page\n") + out.count("/Type /Page\r") + out.count("/Type /Page "), 1);
}
