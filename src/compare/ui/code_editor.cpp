/*
 * Shows a line list held in core_ in a Qt scroll area. It has a gutter, a fixed-pitch cell grid,
 * and tabs drawn TabWidth cells wide. The scroll position lives in topLine_ and leftCol_. The
 * scroll bars mirror it through updateScrollBars, and the syncingBars_ flag stops their change
 * signals from feeding back. Key and mouse events become calls on core_, whose callbacks, set in
 * the constructor, repaint, scroll the caret into view and emit the widget's signals. ClientToText
 * and TextToClient convert between pixels and (character, line), accounting for gutter, margins,
 * scroll and tabs.
 */
#include "compare/ui/code_editor.h"

#include "platform/widgets/bgr_color.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

namespace cm {

// Converts a ColorRef integer through bgrToColor; colorToRef does the reverse with colorToBgr.
QColor colorFromRef(ColorRef ref) {
    return bgrToColor(int(ref));
}

ColorRef colorToRef(const QColor& c) {
    return ColorRef(colorToBgr(c));
}

CodeEditor::CodeEditor(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The background starts as the palette's Base colour until SetColor changes it.
    SetColor(colorToRef(palette().color(QPalette::Base)));
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // If font matching gives a proportional font, the system fixed font is used instead, since all
    // column arithmetic assumes equal character widths.
    if (!QFontInfo(font).fixedPitch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    SetEditorFont(font);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);

    core_.Lines.OnChange = [this] { onLinesChanged(); };
    // The previous OnCleared is captured by value and run first. After it, the gutter resets to 20
    // pixels under auto numbering and the view returns to the origin.
    core_.Lines.OnCleared = [this, coreCleared = core_.Lines.OnCleared] {
        coreCleared();
        if (autoLineNum_)
            gutterWidth_ = 20;
        topLine_ = leftCol_ = 0;
    };
    core_.OnScrollCaretIntoView = [this] { ScrollCaretIntoView(); };
    core_.OnCaretMoved = [this] { viewport()->update(); };
    core_.OnSelectionChange = [this] { emit selectionChanged(); };
    core_.OnCaretPtChange = [this] { emit caretPtChanged(); };
    // updateScrollBars sets the bars' values itself. The flag keeps those changes from calling
    // SetTopLine or SetLeftCol, which would call updateScrollBars again.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (!syncingBars_)
            SetTopLine(v);
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (!syncingBars_)
            SetLeftCol(v);
    });
}

// The empty override stops the base class from shifting viewport pixels. Painting places
// everything from topLine_ and leftCol_ instead.
void CodeEditor::scrollContentsBy(int, int) {} // scrolling goes through SetTopLine/SetLeftCol

void CodeEditor::SetColor(ColorRef color) {
    core_.SetColor(color);
    viewport()->update();
}

void CodeEditor::SetAutoLineNum(bool on) {
    autoLineNum_ = on;
    // Turning numbering on resizes the gutter at once; turning it off keeps the last width.
    if (on)
        onLinesChanged();
}

void CodeEditor::SetGutterWidth(int width) {
    // Negative widths become 0, which hides the gutter when painting.
    gutterWidth_ = std::max(0, width);
    updateScrollBars();
    viewport()->update();
}

void CodeEditor::SetEditorFont(const QFont& font) {
    setFont(font);
    viewport()->setFont(font);
    updateMetrics();
    if (autoLineNum_)
        onLinesChanged();
}

void CodeEditor::updateMetrics() {
    const QFontMetrics fm(font());
    // The width of 'x' is the cell width for every character. Both metrics are at least 1 because
    // they are used as divisors.
    charWidth_ = std::max(1, fm.horizontalAdvance(QLatin1Char('x')));
    lineHeight_ = std::max(1, fm.lineSpacing());
    const QSize size = viewport()->size();
    // One less than the number of whole rows that fit. With 190 pixels below TopMargin and
    // 16-pixel lines, that is 11 - 1 = 10.
    visibleLines_ = std::max(0, (size.height() - TopMargin) / lineHeight_ - 1);
    visibleCols_ = std::max(0, (size.width() - gutterWidth_ - LeftMargin) / charWidth_ - 1);
    updateScrollBars();
}

void CodeEditor::onLinesChanged() {
    // An empty list keeps the gutter Clear gave it.
    if (autoLineNum_ && core_.Lines.Count() > 0) {
        // 1234 lines have 4 digits, so the gutter is 5 cells wide, leaving one spare cell.
        const int digits = int(QString::number(std::max(1, core_.Lines.Count())).size());
        gutterWidth_ = (digits + 1) * charWidth_;
    }
    updateScrollBars();
    viewport()->update();
    emit linesChanged();
}

void CodeEditor::updateScrollBars() {
    syncingBars_ = true;
    const QSize size = viewport()->size();
    const int count = core_.Lines.Count();
    // The maximum equals SetTopLine's clamp: 100 lines with 10 visible allow tops 0 to 91.
    verticalScrollBar()->setRange(0, std::max(0, count - visibleLines_ + 1));
    verticalScrollBar()->setPageStep(std::max(1, size.height() / lineHeight_));
    verticalScrollBar()->setValue(topLine_);
    // The page counts cells right of the gutter. The range's maximum is MaxLineLen + 3 - page, the
    // same bound SetLeftCol clamps to.
    const int page = std::max(1, (size.width() - gutterWidth_) / charWidth_);
    horizontalScrollBar()->setRange(0, std::max(0, core_.Lines.MaxLineLen() + 2 - page + 1));
    horizontalScrollBar()->setPageStep(page);
    horizontalScrollBar()->setValue(leftCol_);
    syncingBars_ = false;
}

void CodeEditor::SetTopLine(int line) {
    const int count = core_.Lines.Count();
    // Out-of-range values are clamped, and an unchanged value returns early, so scrolled is
    // emitted only on a real move.
    line = std::clamp(line, 0, std::max(0, count - visibleLines_ + 1));
    if (line == topLine_)
        return;
    topLine_ = line;
    updateScrollBars();
    viewport()->update();
    emit scrolled();
}

void CodeEditor::SetLeftCol(int col) {
    const int page = (viewport()->width() - gutterWidth_) / charWidth_;
    col = std::clamp(col, 0, std::max(0, core_.Lines.MaxLineLen() - page + 3));
    if (col == leftCol_)
        return;
    leftCol_ = col;
    updateScrollBars();
    viewport()->update();
    emit scrolled();
}

void CodeEditor::ScrollCaretIntoView() {
    const QPoint c = core_.CaretPt();
    // Horizontal checks use visual columns, which include tab expansion. Vertical checks use line
    // indices.
    const int col = visualColumn(c.y(), c.x());
    // Scrolls just far enough: a caret past the right edge ends up in the last visible column.
    if (col < leftCol_)
        SetLeftCol(col);
    else if (col > leftCol_ + visibleCols_)
        SetLeftCol(col - visibleCols_);
    if (c.y() < topLine_)
        SetTopLine(c.y());
    else if (c.y() > topLine_ + visibleLines_)
        SetTopLine(c.y() - visibleLines_);
    viewport()->update();
}

int CodeEditor::visualColumn(int y, int x) const {
    // Lines out of range get no tab expansion; x is returned as is.
    if (y < 0 || y >= core_.Lines.Count())
        return x;
    const QString& line = core_.Lines.Strings(y);
    int tabs = 0;
    // Each tab before x adds TabWidth - 1 cells, wherever it sits. x = 3 after two tabs gives 3 +
    // 2·(TabWidth - 1).
    for (int i = 0; i < std::min<int>(x, int(line.size())); ++i)
        tabs += line[i] == QLatin1Char('\t');
    return x + (TabWidth - 1) * tabs;
}

QPoint CodeEditor::ClientToText(QPoint pixel) const {
    const int count = core_.Lines.Count();
    if (count == 0)
        return {0, 0};
    // A point below the last line gives y == count, which maps to the end of the last line.
    const int y = std::min(count, std::max(0, (pixel.y() - TopMargin) / lineHeight_ + topLine_));
    if (y == count)
        return {core_.Lines.GetLineObj(count - 1).LineLen, count - 1};
    const int column = std::max(0, (pixel.x() - gutterWidth_ - LeftMargin) / charWidth_ + leftCol_);
    const QString& line = core_.Lines.Strings(y);
    int x = 0, sum = 0;
    // Cells are added up to the clicked column. A click anywhere inside a tab's cells past its
    // first puts the caret after the tab.
    while (x < line.size() && sum < column) {
        sum += line[x] == QLatin1Char('\t') ? TabWidth : 1;
        ++x;
    }
    return {std::min<int>(x, int(line.size())), y};
}

QPoint CodeEditor::TextToClient(QPoint pt) const {
    const int count = core_.Lines.Count();
    const int y = std::clamp(pt.y(), 0, std::max(0, count - 1));
    const int x = std::max(0, pt.x());
    const int py = (y - topLine_) * lineHeight_ + TopMargin;
    const int px = (visualColumn(y, x) - leftCol_) * charWidth_ + LeftMargin;
    // Results are clamped to the viewport, so points scrolled out of view land on its edge.
    return {std::clamp(px, 0, viewport()->width()), std::clamp(py, 0, viewport()->height())};
}

QColor CodeEditor::lineColor(int line) const {
    const TLineObj& obj = core_.Lines.GetLineObj(line);
    // A modified line shows ModifiedLineColor whatever its own background.
    return colorFromRef(obj.Modified ? ModifiedLineColor : obj.BackColor);
}

void CodeEditor::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    const bool focused = hasFocus();
    p.fillRect(QRect(gutterWidth_, 0, area.width() - gutterWidth_, area.height()), colorFromRef(Color()));
    if (gutterWidth_ > 0) {
        // The gutter is brighter while focused. The two grey lines form its edge with the text.
        p.fillRect(QRect(0, 0, gutterWidth_, area.height()), colorFromRef(focused ? 0xAAEEEE : 0xD0D0D0));
        p.setPen(Qt::gray);
        p.drawLine(gutterWidth_ - 1, 0, gutterWidth_ - 1, area.height());
        p.setPen(QColor(0xC0, 0xC0, 0xC0));
        p.drawLine(gutterWidth_ - 2, 0, gutterWidth_ - 2, area.height());
    }
    const int count = core_.Lines.Count();
    const int selStart = core_.SelStart(), selEnd = selStart + core_.SelLength();
    const QColor hiBack = focused ? palette().color(QPalette::Highlight) : QColor(0xC0, 0xC0, 0xC0);
    const QColor hiText = palette().color(QPalette::HighlightedText);
    const QColor text = palette().color(QPalette::Text);
    const int ascent = QFontMetrics(font()).ascent();
    // At most visibleLines_ + 2 rows are drawn. Because visibleLines_ is one short of the rows
    // that fit, this covers a partly visible bottom row.
    for (int i = 0; i <= visibleLines_ + 1 && topLine_ + i < count; ++i) {
        const int L = topLine_ + i;
        const int top = i * lineHeight_ + TopMargin;
        // The strip above the first row takes the colour of the line just above it, or the editor
        // colour at the top of the text.
        if (i == 0)
            p.fillRect(QRect(gutterWidth_, 0, area.width(), TopMargin),
                       L == 0 ? colorFromRef(Color()) : lineColor(L - 1));
        const TLineObj& obj = core_.Lines.GetLineObj(L);
        if (gutterWidth_ > 0) {
            if (autoLineNum_) {
                p.setPen(text);
                // Auto numbering draws 1-based numbers, right-aligned with 4 pixels of padding.
                // Otherwise the OnPaintLeftMargin callback gets the 1-based number and the line's
                // Tag.
                p.drawText(QRect(0, top, gutterWidth_ - 4, lineHeight_), Qt::AlignRight | Qt::AlignVCenter,
                           QString::number(L + 1));
            } else if (OnPaintLeftMargin) {
                // save and restore keep pen or brush changes made by the callback out of the text
                // painting.
                p.save();
                OnPaintLeftMargin(p, QRect(0, top, gutterWidth_ - 3, lineHeight_), L + 1, obj.Tag);
                p.restore();
            }
        }
        const QRect lineRect(gutterWidth_ + LeftMargin, top, area.width(), lineHeight_);
        p.fillRect(QRect(gutterWidth_, top, area.width(), lineHeight_), lineColor(L));
        p.save();
        // The clip keeps characters scrolled partly left from being drawn over the gutter.
        p.setClipRect(lineRect);
        const QString& line = core_.Lines.Strings(L);
        int col = 0;
        for (int x = 0; x < line.size(); ++x) {
            const bool tab = line[x] == QLatin1Char('\t');
            const int width = tab ? TabWidth : 1;
            // col advances for every character, including skipped ones, so later cells keep their
            // place.
            const int px = gutterWidth_ + LeftMargin + (col - leftCol_) * charWidth_;
            col += width;
            if (px + width * charWidth_ < gutterWidth_ || px > area.width())
                continue;
            // Selection is tested in document positions: LinePos is where the line starts, and
            // selEnd is exclusive.
            const int pos = obj.LinePos + x;
            const bool selected = pos >= selStart && pos < selEnd;
            if (selected)
                p.fillRect(QRect(px, top, width * charWidth_, lineHeight_), hiBack);
            if (!tab) {
                p.setPen(selected ? hiText : text);
                p.drawText(px, top + ascent, QString(line[x]));
            }
        }
        // A selected line break shows as one highlighted cell.
        const int endPos = obj.LinePos + obj.LineLen;
        // The last line has no break, so only earlier lines show the extra cell.
        if (endPos >= selStart && endPos < selEnd && L < count - 1)
            p.fillRect(QRect(gutterWidth_ + LeftMargin + (col - leftCol_) * charWidth_, top, charWidth_, lineHeight_),
                       hiBack);
        p.restore();
    }
    // The caret (or the drop mark while dragging).
    if (focused && !ReadOnly() && count > 0) {
        // While a selection is being dragged, the bar marks the drop point once it is set (x ≥ 0).
        // Otherwise it marks the caret.
        const QPoint c = mouse_ == Mouse::Dragging && dropMark_.x() >= 0 ? dropMark_ : core_.CaretPt();
        const int col = visualColumn(c.y(), c.x());
        if (c.y() >= topLine_ && col >= leftCol_) {
            const int x = gutterWidth_ + LeftMargin + (col - leftCol_) * charWidth_;
            const int y = lineHeight_ * (c.y() - topLine_) + TopMargin + 1;
            p.fillRect(QRect(x, y, 2, lineHeight_ - 2), text);
        }
    }
}

void CodeEditor::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateMetrics();
    const int count = core_.Lines.Count();
    // After a resize that leaves empty rows below the text, the view is pulled back to end at the
    // last line.
    if (topLine_ > 0 && topLine_ > count - visibleLines_)
        SetTopLine(std::max(0, count - visibleLines_));
    updateScrollBars();
}

void CodeEditor::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Alt combinations are ignored so the window's shortcuts get them.
    if (mods & Qt::AltModifier) {
        event->ignore();
        return;
    }
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    // Recorded before the key is handled, so a selection that collapses is still repainted.
    const bool hadSelection = core_.HasSelection();
    // Movement keys pass visibleLines_ for the page size.
    auto move = [&](EditKey k) { core_.HandleKey(k, shift, ctrl, visibleLines_); };
    switch (event->key()) {
    case Qt::Key_PageUp:
        move(EditKey::PageUp);
        break;
    case Qt::Key_PageDown:
        move(EditKey::PageDown);
        break;
    case Qt::Key_Home:
        move(EditKey::Home);
        break;
    case Qt::Key_End:
        move(EditKey::End);
        break;
    case Qt::Key_Left:
        move(EditKey::Left);
        break;
    case Qt::Key_Right:
        move(EditKey::Right);
        break;
    case Qt::Key_Up:
        move(EditKey::Up);
        break;
    case Qt::Key_Down:
        move(EditKey::Down);
        break;
    case Qt::Key_Delete:
        move(EditKey::Delete);
        break;
    case Qt::Key_Backspace:
        // Backspace, Enter and Tab reach the core as the characters 8, 13 and 9.
        core_.ProcessChar(8);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        core_.ProcessChar(13);
        break;
    case Qt::Key_Tab:
        // Without WantTabs, Tab is ignored so it moves focus instead.
        if (!WantTabs) {
            event->ignore();
            return;
        }
        core_.ProcessChar(9);
        break;
    default:
        if (ctrl) {
            switch (event->key()) {
            case Qt::Key_A:
                core_.SelectAll();
                break;
            case Qt::Key_C:
                CopyToClipboard();
                break;
            case Qt::Key_V:
                PasteFromClipboard();
                break;
            case Qt::Key_X:
                // In read-only mode, Ctrl+X only copies.
                ReadOnly() ? CopyToClipboard() : CutToClipboard();
                break;
            default:
                event->ignore();
                return;
            }
        } else {
            const QString typed = event->text();
            // Esc and other control keys belong to the window.
            if (typed.isEmpty() || (typed.size() == 1 && (typed[0].unicode() < 32 || typed[0].unicode() == 127))) {
                event->ignore();
                return;
            }
            // A surrogate pair is inserted as one string so its halves are never split. Other
            // multi-character text goes in one character at a time.
            if (typed.size() == 1)
                core_.ProcessChar(typed[0].unicode());
            else if (typed.size() == 2 && typed[0].isHighSurrogate() && !ReadOnly())
                core_.InsertText(typed); // outside the basic plane
            else
                for (QChar c : typed)
                    core_.ProcessChar(c.unicode());
        }
    }
    // Every handled key ends with the caret brought into view.
    ScrollCaretIntoView();
    if (hadSelection || shift)
        viewport()->update();
    event->accept();
}

void CodeEditor::CopyToClipboard() {
    if (!core_.HasSelection())
        return;
    QString text = core_.SelText();
    // CR LF becomes LF on the clipboard.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QApplication::clipboard()->setText(text);
}

void CodeEditor::CutToClipboard() {
    if (ReadOnly() || !core_.HasSelection())
        return;
    CopyToClipboard();
    core_.DeleteSelection();
    viewport()->update();
}

void CodeEditor::PasteFromClipboard() {
    if (ReadOnly())
        return;
    core_.InsertText(QApplication::clipboard()->text());
    viewport()->update();
}

void CodeEditor::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // Focus is taken by any click, but only left clicks right of the gutter act.
    if (event->button() != Qt::LeftButton || event->position().x() < gutterWidth_)
        return;
    const QPoint pt = ClientToText(event->position().toPoint());
    const int pos = core_.PointToPos(pt);
    // A press strictly inside the selection, not at its ends, starts a drag. Any other press moves
    // the caret with SetCaretPt(pt, true).
    if (core_.HasSelection() && pos > core_.SelStart() && pos < core_.SelStart() + core_.SelLength()) {
        mouse_ = Mouse::Dragging;
        dropMark_ = pt;
        viewport()->setCursor(Qt::DragMoveCursor);
    } else {
        mouse_ = Mouse::Selecting;
        core_.SetCaretPt(pt, true);
    }
    viewport()->update();
}

void CodeEditor::mouseMoveEvent(QMouseEvent* event) {
    // Only acts while the left button is the only button held.
    if (event->buttons() != Qt::LeftButton)
        return;
    const QPoint pt = ClientToText(event->position().toPoint());
    if (mouse_ == Mouse::Selecting) {
        // Dragging to select calls SetCaretPt with false, unlike the press.
        core_.SetCaretPt(pt, false);
    } else if (mouse_ == Mouse::Dragging) {
        dropMark_ = pt;
    }
    viewport()->update();
}

void CodeEditor::mouseReleaseEvent(QMouseEvent*) {
    if (mouse_ == Mouse::Dragging) {
        // The selection moves to the drop point. Resetting dropMark_ to (-1, -1) makes paintEvent
        // show the caret again.
        core_.MoveSelectionTo(core_.PointToPos(dropMark_));
        viewport()->setCursor(Qt::IBeamCursor);
    }
    mouse_ = Mouse::None;
    dropMark_ = {-1, -1};
    viewport()->update();
}

void CodeEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || event->position().x() < gutterWidth_)
        return;
    // Double-clicks in the gutter are ignored, as single clicks are.
    core_.SelectWordAt(ClientToText(event->position().toPoint()));
    viewport()->update();
}

void CodeEditor::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    emit focusEntered();
}

void CodeEditor::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
    emit focusLeft();
}

bool CodeEditor::focusNextPrevChild(bool next) {
    // With WantTabs, returning false leaves Tab to keyPressEvent instead of moving focus.
    return WantTabs ? false : QAbstractScrollArea::focusNextPrevChild(next);
}

void CodeEditor::dragEnterEvent(QDragEnterEvent* event) {
    // A drag is accepted only when it carries URLs and OnDropFiles is set.
    if (OnDropFiles && event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CodeEditor::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first URL is used and it must be a local file. OnDropFiles's result decides
    // acceptance.
    if (!OnDropFiles || urls.isEmpty() || !urls.first().isLocalFile()) {
        event->ignore();
        return;
    }
    if (OnDropFiles(urls.first().toLocalFile()))
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace cm
