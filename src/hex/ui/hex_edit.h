#pragma once
// The hex editor control: offsets, digits and characters of a HexDocument
// in rows, scrolled by rows (a pixel-height range would overflow on large
// files). All editing rules live in HexDocument; this class paints and
// turns keys and mouse into calls.
#include "hex/core/hex_document.h"
#include "hex/core/hex_format.h"
#include "hex/core/hex_status.h"

#include "platform/widgets/bgr_color.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>

#include <vector>

namespace cm {

class IniFile;

enum TCaretStyle { csFull = 0, csLeftLine = 1, csBottomLine = 2 };

// TColors; values convert to and from the stored 0x00BBGGRR form.
struct THexColors {
    QColor Background, Offset, OddColumn, EvenColumn, ChangedBackground, ChangedText, CursorFrame, PositionBackground,
        PositionText;
};

class HexEdit : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit HexEdit(QWidget* parent = nullptr);
    ~HexEdit() override;

    HexDocument* document() const { return m_doc; }

    // --- files (the document window's load and save) ---
    bool loadFromFile(const QString& path, QString* error);
    // Saves on its own, with the CreateBackup and BackupExtension properties.
    bool saveToFile(const QString& path, QString* error);
    // The shell's save: the data as the file is to hold it, written by the
    // shell's write step (which makes the backup), then markSaved().
    bool writeData(QIODevice& out, QString* error) const;
    void markSaved();
    void createEmptyFile(const QString& name);
    bool isModified() const { return m_doc->isModified(); }
    void setModified(bool on) { m_doc->setModified(on); }
    bool isReadOnly() const { return m_doc->ReadOnlyView(); }
    void setReadOnly(bool on) { m_doc->setReadOnlyView(on); }
    HexStatusTexts statusTexts() const { return hexStatusTexts(*m_doc); }

    // --- clipboard ---
    bool canCopy() const { return m_doc->hasSelection(); }
    bool canPaste() const;
    bool copyAsHex();  // "4A0F": two digits per byte, high first
    bool copyAsText(); // the bytes as characters of the current set
    bool cut();        // copy as hex, then delete the selection
    // Replaces the selection with the bytes of the hex digits in text
    // (everything else skipped, a final lone digit dropped).
    bool pasteHex(const QString& text);
    void paste();

    // --- display properties ---
    int BytesPerLine() const { return m_doc->BytesPerLine(); }
    void setBytesPerLine(int n);
    int BytesPerColumn() const { return m_bytesPerColumn; }
    void setBytesPerColumn(int n); // below 1 is taken as 1
    TTranslationType Translation() const { return m_doc->Translation(); }
    void setTranslation(TTranslationType t) { m_doc->setTranslation(t); }
    TOffsetDisplayStyle OffsetDisplay() const { return m_offsetDisplay; }
    void setOffsetDisplay(TOffsetDisplayStyle s);
    QChar OffsetSeparator() const { return m_offsetSeparator; }
    void setOffsetSeparator(QChar c);
    TCaretStyle CaretStyle() const { return m_caretStyle; }
    void setCaretStyle(TCaretStyle s);
    bool AutoCaretMode() const { return m_autoCaretMode; }
    void setAutoCaretMode(bool on);
    bool AllowInsertMode() const { return m_doc->AllowInsertMode(); }
    void setAllowInsertMode(bool on) { m_doc->setAllowInsertMode(on); }
    bool NoSizeChange() const { return m_doc->NoSizeChange(); }
    void setNoSizeChange(bool on) { m_doc->setNoSizeChange(on); }
    bool ReadOnlyView() const { return m_doc->ReadOnlyView(); }
    void setReadOnlyView(bool on) { m_doc->setReadOnlyView(on); }
    bool CreateBackup() const { return m_doc->CreateBackup(); }
    void setCreateBackup(bool on) { m_doc->setCreateBackup(on); }
    QString BackupExtension() const { return m_doc->BackupExtension(); }
    void setBackupExtension(const QString& e) { m_doc->setBackupExtension(e); }
    bool SwapNibbles() const { return m_doc->SwapNibbles(); }
    void setSwapNibbles(bool on) { m_doc->setSwapNibbles(on); }
    bool MaskWhiteSpaces() const { return m_maskWhiteSpaces; }
    void setMaskWhiteSpaces(bool on);
    QChar MaskChar() const { return m_maskChar; }
    void setMaskChar(QChar c);
    bool ShowMarkerColumn() const { return m_showMarkerColumn; }
    void setShowMarkerColumn(bool on);
    bool FocusFrame() const { return m_focusFrame; }
    void setFocusFrame(bool on);
    bool WantTabs() const { return m_wantTabs; }
    void setWantTabs(bool on) { m_wantTabs = on; }
    THexColors Colors() const { return m_colors; }
    void setColors(const THexColors& c);
    QFont hexFont() const { return m_font; }
    void setHexFont(const QFont& f);
    int GridLineWidth() const { return m_gridLineWidth; }
    void setGridLineWidth(int w);
    // 0 none, 1 horizontal, 2 vertical, 3 both
    int ScrollBars() const { return m_scrollBars; }
    void setScrollBars(int s);
    bool insertMode() const { return m_doc->insertMode(); }
    void setInsertMode(bool on) { m_doc->setInsertFlag(on); }

    // The document window's own values, which differ from the control's.
    void applyDocumentDefaults();
    static THexColors documentDefaultColors();
    // The 18 stored properties, section "Child", keys "HexEdit_<Property>".
    void loadSettings(const IniFile& ini);
    void saveSettings(IniFile& ini) const;

    int offsetChars() const { return m_offsetChars; }
    int charWidth() const { return m_charWidth; }
    int rowHeight() const { return m_rowHeight; }
    qint64 topRow() const { return m_topRow; }
    int visibleRows() const;
    void scrollToRow(qint64 row);
    void ensureCaretVisible();

signals:
    void stateChanged();
    void caretMoved(qint64 pos);
    void selectionChanged();
    void modifiedChanged(bool modified);
    void insertModeChanged(bool insert);
    // A refused or failed operation the user should hear about.
    void errorOccurred(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void relayout();
    void updateScrollBars();
    void onStateChanged();
    void paintRow(QPainter& p, qint64 row, int y);
    void paintCaret(QPainter& p, qint64 row, int y);
    int columnX(int col) const { return m_colX[col]; }
    int columnWidth(int col) const { return m_colX[col + 1] - m_colX[col]; }
    int columnAt(int x) const;
    TCaretStyle effectiveCaretStyle() const;
    bool hitTest(const QPoint& pt, qint64* pos, int* nibble, bool* inChars) const;

    HexDocument* m_doc;
    int m_bytesPerColumn = 2;
    TOffsetDisplayStyle m_offsetDisplay = odHexC;
    QChar m_offsetSeparator = QLatin1Char(':');
    TCaretStyle m_caretStyle = csFull;
    bool m_autoCaretMode = true;
    bool m_maskWhiteSpaces = true;
    QChar m_maskChar = QLatin1Char('.');
    bool m_showMarkerColumn = true;
    bool m_focusFrame = true;
    bool m_wantTabs = true;
    THexColors m_colors;
    QFont m_font;
    int m_gridLineWidth = 0;
    int m_scrollBars = 3;

    int m_charWidth = 8;
    int m_rowHeight = 16;
    int m_ascent = 12;
    int m_offsetChars = 0;
    std::vector<int> m_colX; // left edge of every column, plus the right end
    qint64 m_topRow = 0;
    qint64 m_rowsPerStep = 1;
    bool m_mouseSelecting = false;

    // Last notified state, to emit the specific signals.
    qint64 m_lastCaret = -1;
    qint64 m_lastSelLow = -2, m_lastSelHigh = -2;
    bool m_lastModified = false;
    bool m_lastInsert = false;
};

} // namespace cm
