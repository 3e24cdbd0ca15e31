#pragma once
// The line-coloured text view: a small plain-text control drawn by its own
// code, each line with its own background colour and tag, a gutter with
// line numbers or owner-painted numbers, and scrolling another view can
// follow line for line. The editing logic lives in CodeEditCore.
#include "compare/core/code_edit_core.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <functional>

namespace cm {

QColor colorFromRef(ColorRef ref);
ColorRef colorToRef(const QColor& color);

class CodeEditor : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int LeftMargin = 4;
    static constexpr int TopMargin = 4;
    static constexpr int TabWidth = 4;

    explicit CodeEditor(QWidget* parent = nullptr);

    CodeEditCore& core() { return core_; }
    const CodeEditCore& core() const { return core_; }
    TLines& Lines() { return core_.Lines; }

    ColorRef Color() const { return core_.Color(); }
    void SetColor(ColorRef color);
    ColorRef ModifiedLineColor = 0xE0E0E0;
    bool AutoLineNum() const { return autoLineNum_; }
    void SetAutoLineNum(bool on);
    int GutterWidth() const { return gutterWidth_; }
    void SetGutterWidth(int width);
    bool ReadOnly() const { return core_.ReadOnly; }
    void SetReadOnly(bool on) { core_.ReadOnly = on; }
    bool WantTabs = false;
    void SetEditorFont(const QFont& font);

    int CharWidth() const { return charWidth_; }
    int LineHeight() const { return lineHeight_; }
    int TopLine() const { return topLine_; }
    int LeftCol() const { return leftCol_; }
    int VisibleLines() const { return visibleLines_; }
    int VisibleCols() const { return visibleCols_; }

    void SetTopLine(int line);
    void SetLeftCol(int col);
    // Same as SetTopLine: the scroll range is the line count itself, so two
    // views of equal length follow each other exactly.
    void ScrollToLine(int line) { SetTopLine(line); }
    void ScrollCaretIntoView();

    QPoint ClientToText(QPoint pixel) const;
    QPoint TextToClient(QPoint textPt) const;

    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();

    // Owner-drawn gutter numbers when AutoLineNum is off.
    std::function<void(QPainter& p, const QRect& marginRect, int lineNo, int tag)> OnPaintLeftMargin;
    // A file dropped from outside; return whether it was taken.
    std::function<bool(const QString& fileName)> OnDropFiles;

signals:
    void scrolled();
    void selectionChanged();
    void caretPtChanged();
    void linesChanged();
    void focusEntered();
    void focusLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateMetrics();
    void updateScrollBars();
    void onLinesChanged();
    int visualColumn(int y, int x) const;
    QColor lineColor(int line) const;

    CodeEditCore core_;
    bool autoLineNum_ = true;
    int gutterWidth_ = 0;
    int charWidth_ = 8;
    int lineHeight_ = 16;
    int topLine_ = 0;
    int leftCol_ = 0;
    int visibleLines_ = 0;
    int visibleCols_ = 0;
    enum class Mouse { None, Selecting, Dragging } mouse_ = Mouse::None;
    QPoint dropMark_{-1, -1};
    bool syncingBars_ = false;
};

} // namespace cm
