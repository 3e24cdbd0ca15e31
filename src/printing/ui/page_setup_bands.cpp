// The header and footer page of "Page Setup": a line of a band edit is an
// item, its font the font of the line's text.
#include "printing/ui/color_swatch.h"
#include "printing/ui/page_setup_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>

namespace cm {

namespace {

// BgrColor keeps red in the low byte and blue in bits 16 to 23. For example, 0x0000FF gives pure
// red and 0xFF0000 pure blue.
QColor toQColor(BgrColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
// The inverse of toQColor. Alpha is dropped.
BgrColor toBgr(const QColor& c) {
    return BgrColor(c.red()) | BgrColor(c.green()) << 8 | BgrColor(c.blue()) << 16;
}

// Any font string that QFont cannot parse, an empty one included, falls back to Arial 10.
QFont fontOf(const QString& text) {
    QFont f;
    if (!f.fromString(text))
        f = QFont(QStringLiteral("Arial"), 10);
    return f;
}

// The font of a line: that of its first character (of the block when empty).
QFont blockFont(const QTextBlock& block) {
    // charFormat reports the format of the character before the cursor. Stepping past the first
    // character therefore reads that character's format. A block of length 1 holds only its
    // separator, so the cursor stays at the start and reads the block's format.
    QTextCursor c(block);
    if (block.length() > 1)
        c.movePosition(QTextCursor::NextCharacter);
    return c.charFormat().font();
}

// Works on a copy of the edit's cursor, so the edit's own caret and selection are not moved.
QTextCursor selectLine(QTextEdit* edit) {
    QTextCursor c = edit->textCursor();
    c.movePosition(QTextCursor::StartOfBlock);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    return c;
}

} // namespace

// first is 0 for the header's three edits and 3 for the footer's. b picks the matching slot in the
// two-element arrays.
void PageSetupDialog::fillBand(const HeaderFooter& band, int first) {
    const int b = first == 0 ? 0 : 1;
    m_defaultFonts[b] = band.defaultFont;
    for (int i = 0; i < 3; ++i) {
        QTextEdit* edit = m_edits[size_t(first + i)];
        edit->clear();
        edit->document()->setDefaultFont(fontOf(band.defaultFont));
        edit->setCurrentFont(fontOf(band.defaultFont));
    }
    m_line[size_t(b)]->setChecked(band.frameTypes & FrameLine);
    m_box[size_t(b)]->setChecked(band.frameTypes & FrameBox);
    m_shadow[size_t(b)]->setChecked(band.frameTypes & FrameShaded);
    m_lineColor[size_t(b)]->setColor(toQColor(band.lineColor));
    m_shadeColor[size_t(b)]->setColor(toQColor(band.shadedColor));
    m_mirror[size_t(b)]->setChecked(band.mirrorPosition);
    // used records whether an edit already holds a line, so each later item for the same part
    // starts a new block. Items land in the order of band.items; their line numbers are not
    // consulted.
    std::array<bool, 3> used{};
    for (const HeaderFooterItem& item : band.items) {
        // Any alignment other than Left or Center goes to the right edit.
        const int part = item.alignment == HFAlignment::Left ? 0 : item.alignment == HFAlignment::Center ? 1 : 2;
        QTextEdit* edit = m_edits[size_t(first + part)];
        QTextCursor c(edit->document());
        c.movePosition(QTextCursor::End);
        if (used[size_t(part)])
            c.insertBlock();
        used[size_t(part)] = true;
        QTextCharFormat format;
        format.setFont(fontOf(item.font.isEmpty() ? band.defaultFont : item.font));
        // Setting the block char format as well lets an emptied line keep its font, which
        // blockFont reads back in applyBand.
        c.setBlockCharFormat(format);
        c.insertText(item.text, format);
    }
}

void PageSetupDialog::applyBand(HeaderFooter& band, int first) const {
    const int b = first == 0 ? 0 : 1;
    band.frameTypes = (m_line[size_t(b)]->isChecked() ? FrameLine : 0) |
                      (m_box[size_t(b)]->isChecked() ? FrameBox : 0) |
                      (m_shadow[size_t(b)]->isChecked() ? FrameShaded : 0);
    band.lineColor = toBgr(m_lineColor[size_t(b)]->color());
    band.shadedColor = toBgr(m_shadeColor[size_t(b)]->color());
    band.mirrorPosition = m_mirror[size_t(b)]->isChecked();
    band.items.clear();
    const HFAlignment aligns[] = {HFAlignment::Left, HFAlignment::Center, HFAlignment::Right};
    for (int part = 0; part < 3; ++part) {
        const QTextDocument* doc = m_edits[size_t(first + part)]->document();
        // An empty edit adds no item at all, not even an empty one.
        if (doc->isEmpty())
            continue;
        int line = 0;
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            // A final empty line is where the caret waits, not an item.
            if (!block.next().isValid() && block.text().isEmpty() && line > 0)
                break;
            // Lines are numbered from 1 within each part, and each item stores its line's font as
            // a QFont string.
            band.items.push_back({block.text(), blockFont(block).toString(), ++line, aligns[part]});
        }
    }
}

// m_current keeps the last band edit that held focus, even after focus moves to the tool bar, so
// the actions still have a target. The actions are enabled only while focus is inside one of the
// six edits.
void PageSetupDialog::updateTools() {
    QWidget* focus = QApplication::focusWidget();
    bool inEdit = false;
    for (QTextEdit* edit : m_edits) {
        if (focus && (focus == edit || edit->isAncestorOf(focus))) {
            m_current = edit;
            inEdit = true;
        }
    }
    for (QAction* a : m_toolBar->actions())
        a->setEnabled(inEdit);
}

// Inserts at the caret of the last focused edit, replacing any selection there.
void PageSetupDialog::insertPlaceholder(const QString& text) {
    if (m_current)
        m_current->textCursor().insertText(text);
}

void PageSetupDialog::chooseFont() {
    if (!m_current)
        return;
    // The caret position is put back afterwards as a plain cursor, which drops any selection.
    // setFocus then returns focus to the edit from the font dialog.
    const QTextCursor caret = m_current->textCursor();
    QTextCursor line = selectLine(m_current);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, blockFont(line.block()), this);
    if (ok) {
        QTextCharFormat format;
        format.setFont(font);
        // Both the block format and the text's format change, so the whole line, empty or not,
        // takes one font. A cancelled dialog changes nothing.
        line.setBlockCharFormat(format);
        line.setCharFormat(format);
    }
    QTextCursor back(m_current->document());
    back.setPosition(caret.position());
    m_current->setTextCursor(back);
    m_current->setFocus();
}

void PageSetupDialog::toggleStyle(int style) {
    if (!m_current)
        return;
    const QTextCursor caret = m_current->textCursor();
    QTextCursor line = selectLine(m_current);
    QFont font = blockFont(line.block());
    // style 1 is bold and 2 is italic; any other value, 4 from the tool bar, toggles underline.
    // The new state is the opposite of the line's first character and is applied to the whole
    // line.
    if (style == 1)
        font.setBold(!font.bold());
    else if (style == 2)
        font.setItalic(!font.italic());
    else
        font.setUnderline(!font.underline());
    QTextCharFormat format;
    format.setFont(font);
    line.setBlockCharFormat(format);
    line.setCharFormat(format);
    QTextCursor back(m_current->document());
    back.setPosition(caret.position());
    m_current->setTextCursor(back);
}

void PageSetupDialog::pickColor(ColorSwatch* swatch) {
    const QColor c = QColorDialog::getColor(swatch->color(), this);
    // A cancelled colour dialog returns an invalid colour, which leaves the swatch as it was.
    if (c.isValid())
        swatch->setColor(c);
}

} // namespace cm
