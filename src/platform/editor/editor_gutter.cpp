/*
 * Sets up and refreshes two Scintilla margins: margin 0 shows bookmark glyphs on the gutter
 * colour, and margin 1 shows line numbers. apply() stores the options, styles STYLE_LINENUMBER
 * with the gutter font and colours, sets each margin's type and marker mask, hides unallocated
 * extra margins, and then calls update(). update() works out both widths from the current line
 * count. When leading zeros or numbering from zero are on, it writes right-aligned margin text for
 * the lines on screen only. m_textFilled records that text was written, so apply() clears it only
 * when switching back to Scintilla's own number margin.
 */
#include "platform/editor/editor_gutter.h"

#include <QFontInfo>
#include <algorithm>
#include "platform/editor/editor.h"
#include "platform/editor/editor_bookmarks.h"
#include "platform/widgets/bgr_color.h"

namespace cm {

namespace {
QColor fromBgr(BgrColor c) {
    return bgrToColor(int(c));
}

// Counts decimal digits, with a minimum of one: 0 and 9 give 1, 10 gives 2, 1234 gives 4, and any
// negative number gives 1.
int digitsOf(int n) {
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}
} // namespace

QString EditorGutter::numberText(int line, int lineCount, const GutterOptions& gutter) {
    const int shown = gutter.zeroStart ? line - 1 : line;
    const int last = gutter.zeroStart ? lineCount - 1 : lineCount;
    if (!gutter.leadingZeros)
        return QString::number(shown);
    const int digits = std::max(gutter.digitCount, digitsOf(std::max(0, last)));
    return QStringLiteral("%1").arg(shown, digits, 10, QLatin1Char('0'));
}

// Only these two features need a text margin; plain numbering uses Scintilla's SC_MARGIN_NUMBER,
// which counts from 1 with no padding.
bool EditorGutter::textNumbers() const {
    return m_gutter.showLineNumbers && (m_gutter.leadingZeros || m_gutter.zeroStart);
}

void EditorGutter::apply(const GutterOptions& gutter, const BookmarkOptions& bookmarks) {
    // Taken before anything changes, so a switch away from text numbers knows whether old margin
    // text is still attached to lines.
    const bool hadText = m_textFilled;
    m_gutter = gutter;
    m_bookmarks = bookmarks;
    m_lastDigits = -1;
    Editor& e = m_editor;
    using B = QsciScintillaBase;
    const QColor back = fromBgr(gutter.color);
    const FontSpec& font = gutter.font;
    // QFontInfo gives the family that was actually matched, and the TypeWriter hint makes an
    // unknown family fall back to a monospaced one, so Scintilla receives a font that exists.
    QFont wanted(font.name, font.pointSize);
    wanted.setStyleHint(QFont::TypeWriter);
    const QByteArray family = QFontInfo(wanted).family().toUtf8();
    e.SendScintilla(B::SCI_STYLESETFONT, static_cast<unsigned long>(B::STYLE_LINENUMBER), family.constData());
    // A point size of zero or less is raised to 1.
    e.SendScintilla(B::SCI_STYLESETSIZE, static_cast<unsigned long>(B::STYLE_LINENUMBER),
                    long(std::max(1, font.pointSize)));
    e.SendScintilla(B::SCI_STYLESETBOLD, static_cast<unsigned long>(B::STYLE_LINENUMBER),
                    long(gutter.useFontStyle && font.bold));
    e.SendScintilla(B::SCI_STYLESETITALIC, static_cast<unsigned long>(B::STYLE_LINENUMBER),
                    long(gutter.useFontStyle && font.italic));
    e.SendScintilla(B::SCI_STYLESETFORE, static_cast<unsigned long>(B::STYLE_LINENUMBER), fromBgr(font.color));
    e.SendScintilla(B::SCI_STYLESETBACK, static_cast<unsigned long>(B::STYLE_LINENUMBER), back);

    // The bookmark margin is a colour margin filled with the gutter background, and its mask lets
    // it draw only the bookmark markers.
    e.SendScintilla(B::SCI_SETMARGINTYPEN, static_cast<unsigned long>(kBookmarkMargin), long(B::SC_MARGIN_COLOUR));
    e.SendScintilla(B::SCI_SETMARGINBACKN, static_cast<unsigned long>(kBookmarkMargin), back);
    e.SendScintilla(B::SCI_SETMARGINMASKN, static_cast<unsigned long>(kBookmarkMargin),
                    long(EditorBookmarks::kMarginMask));
    // A zero mask keeps every marker out of the number margin.
    e.SendScintilla(B::SCI_SETMARGINMASKN, static_cast<unsigned long>(kNumberMargin), 0L);
    e.SendScintilla(B::SCI_SETMARGINTYPEN, static_cast<unsigned long>(kNumberMargin),
                    long(textNumbers() ? B::SC_MARGIN_RTEXT : B::SC_MARGIN_NUMBER));
    // Clearing walks every line: only when numbers were written as text.
    if (hadText && !textNumbers()) {
        e.SendScintilla(B::SCI_MARGINTEXTCLEARALL);
        m_textFilled = false;
    }
    // Margins no feature asked for stay hidden.
    for (int m = EditorSlots::kFirstMargin; m < e.reservedSlots().marginCount(); ++m)
        if (!e.reservedSlots().isAllocated(EditorSlots::Kind::Margin, m))
            e.SendScintilla(B::SCI_SETMARGINWIDTHN, static_cast<unsigned long>(m), 0L);
    update();
}

void EditorGutter::update() {
    Editor& e = m_editor;
    using B = QsciScintillaBase;
    const bool glyphs = m_gutter.visible && m_bookmarks.glyphsVisible;
    // The bookmark area is leftOffset pixels wide (negative counts as 0), and 0 when the gutter or
    // the glyphs are hidden.
    const int bookmarkWidth = glyphs ? std::max(m_gutter.leftOffset, 0) : 0;
    const int lines = std::max(1, int(e.SendScintilla(B::SCI_GETLINECOUNT)));
    int numberWidth = 0;
    if (m_gutter.visible && m_gutter.showLineNumbers) {
        // Example: '9' is 8 px wide, there are 1500 lines (4 digits), digitCount is 3 and
        // rightOffset is 2, so the width is 8*4+2+4 = 38.
        const int digits = std::max(m_gutter.digitCount, digitsOf(lines));
        if (m_gutter.autoSize) {
            const long nine = e.SendScintilla(B::SCI_TEXTWIDTH, static_cast<unsigned long>(B::STYLE_LINENUMBER), "9");
            numberWidth = int(nine) * digits + std::max(0, m_gutter.rightOffset) + 4;
        } else {
            // A fixed gutter width covers both areas, so the number margin gets what is left after
            // the bookmark area.
            numberWidth = std::max(0, m_gutter.width - bookmarkWidth);
        }
        if (textNumbers()) {
            m_textFilled = true;
            // The first on-screen display line is mapped to its document line, and two extra lines
            // cover partly shown rows at the edges.
            const long firstVisible = e.SendScintilla(B::SCI_GETFIRSTVISIBLELINE);
            const int first = int(e.SendScintilla(B::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(firstVisible)));
            const int count = int(e.SendScintilla(B::SCI_LINESONSCREEN)) + 2;
            for (int l = first; l < std::min(lines, first + count); ++l) {
                const QByteArray text = numberText(l + 1, lines, m_gutter).toLatin1();
                e.SendScintilla(B::SCI_MARGINSETTEXT, static_cast<unsigned long>(l), text.constData());
                e.SendScintilla(B::SCI_MARGINSETSTYLE, static_cast<unsigned long>(l), long(B::STYLE_LINENUMBER));
            }
        }
    } else if (m_gutter.visible && !m_gutter.autoSize) {
        // With numbers off, a visible fixed-width gutter still reserves its width as an empty
        // number margin.
        numberWidth = std::max(0, m_gutter.width - bookmarkWidth);
    }
    e.SendScintilla(B::SCI_SETMARGINWIDTHN, static_cast<unsigned long>(kBookmarkMargin), long(bookmarkWidth));
    e.SendScintilla(B::SCI_SETMARGINWIDTHN, static_cast<unsigned long>(kNumberMargin), long(numberWidth));
}

} // namespace cm
