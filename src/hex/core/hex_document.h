#pragma once
// The hex editor's model: data, caret, selection, change marks, markers,
// undo and every editing rule, without any window. HexEdit is a thin view.
#include "hex/core/hex_charsets.h"
#include "hex/core/hex_marks.h"
#include "hex/core/hex_store.h"
#include "hex/core/hex_undo.h"

#include <QObject>
#include <QString>

#include <array>

namespace cm {

class HexDocument : public QObject {
    Q_OBJECT
public:
    explicit HexDocument(QObject* parent = nullptr);
    ~HexDocument() override;

    // --- files ---
    void CreateEmptyFile(const QString& name);
    // False (error set, nothing changed) when the file cannot be read.
    bool LoadFromFile(const QString& name, QString* error = nullptr);
    // Writes through the safe-save helper; ownBackup applies CreateBackup and
    // BackupExtension (off when the caller's save sequence makes the backup).
    bool SaveToFile(const QString& name, QString* error = nullptr, bool ownBackup = false);
    QString fileName() const { return m_fileName; }
    qint64 DataSize() const { return m_store.size(); }
    // The data's spans (the recovery record compares them before and after an edit).
    HexPieceList pieces() const { return m_store.pieces(0, DataSize()); }
    bool isModified() const { return m_modified; }
    void setModified(bool modified);
    bool ReadOnlyFile() const { return m_readOnlyFile; }
    void setReadOnlyFile(bool on);

    // --- data operations (refused ones change nothing and return false) ---
    bool ChangeByte(qint64 pos, uchar value);
    bool InsertBuffer(const QByteArray& bytes, qint64 pos);
    bool AppendBuffer(const QByteArray& bytes);
    bool ReplaceSelection(const QByteArray& bytes);
    bool DeleteSelection();
    bool InsertNibble(qint64 pos, bool atHigh);
    bool DeleteNibble(qint64 pos, bool atHigh);
    bool ConvertRange(qint64 start, qint64 end, TTranslationType to, TTranslationType from);
    bool BufferFromFile(qint64 pos, qint64 count, QByteArray* out) const;
    uchar byteAt(qint64 pos) const { return m_store.byteAt(pos); }
    bool isMarked(qint64 pos) const { return !insertMode() && m_marks.test(pos); }

    // The whole data in memory (switching to the text view); refused above
    // kMaxInMemory so a huge file cannot exhaust memory.
    static constexpr qint64 kMaxInMemory = qint64(512) << 20;
    bool AsText(QByteArray* out, QString* error) const;
    QByteArray AsText() const;           // empty when refused
    void setAsText(const QString& text); // Unicode text, through ANSI
    void setAsTextBytes(const QByteArray& ansi);
    QString AsHex() const;
    void setAsHex(const QString& hex);
    // The selection (or nothing) as hex digits, for the clipboard.
    bool selectionAsHex(QString* out, QString* error) const;

    // --- caret and selection ---
    qint64 SelStart() const;
    qint64 SelEnd() const;
    qint64 SelCount() const;
    bool hasSelection() const { return m_selStart >= 0; }
    qint64 selLow() const { return m_selStart; }
    qint64 selHigh() const { return m_selEnd; }
    bool isSelected(qint64 pos) const { return m_selStart >= 0 && pos >= m_selStart && pos <= m_selEnd; }
    bool setSelStart(qint64 pos); // false: "Invalid SelStart"
    bool setSelEnd(qint64 pos);   // false: "Invalid SelEnd"
    void selectAll();
    qint64 GetCursorPos() const;
    bool InCharField() const { return m_inChars && DataSize() > 0; }
    int caretNibble() const { return m_nibble; } // displayed digit column 0 or 1
    bool Seek(qint64 offset, int origin, bool failOutside);
    // Moves the caret; extend keeps selecting as Shift does.
    void moveCaret(qint64 pos, int nibble, bool inChars, bool extend);
    void dropSelection();

    // --- markers (index 0-9, rows) ---
    bool SetMarker(int index, qint64 row);
    qint64 GetMarker(int index) const;
    // Ctrl+digit: false when nothing moved. A marker whose row is gone is cleared.
    bool gotoMarker(int index);
    int markerOfRow(qint64 row) const;

    // --- undo ---
    bool Undo();
    void ResetUndo();
    bool CanUndo() const { return !m_undo.isEmpty(); }
    QString UndoDescription() const { return m_undo.description(); }
    int undoCount() const { return m_undo.count(); }

    // --- typing and keys ---
    bool typeChar(char32_t ch);
    bool typeHexDigit(QChar digit);
    void toggleInsertMode();
    void setInsertFlag(bool on);
    bool insertMode() const { return m_insertFlag && m_allowInsertMode && !m_noSizeChange; }
    bool backspace();
    bool deleteKey(bool ctrl);
    void moveLeft(bool extend);
    void moveRight(bool extend);
    void moveUp(bool extend);
    void moveDown(bool extend);
    void moveRowStart(bool ctrl, bool extend);
    void moveRowEnd(bool ctrl, bool extend);
    void moveRowLastChar(bool extend); // Ctrl+Right
    void movePage(qint64 rows, bool extend);
    void switchArea();

    // --- properties that rule editing ---
    int BytesPerLine() const { return m_bytesPerLine; }
    bool setBytesPerLine(int n); // 1..256
    qint64 rowCount() const;
    qint64 caretRow() const { return GetCursorPos() / m_bytesPerLine; }
    TTranslationType Translation() const { return m_translation; }
    void setTranslation(TTranslationType t);
    bool SwapNibbles() const { return m_swapNibbles; }
    void setSwapNibbles(bool on);
    bool NoSizeChange() const { return m_noSizeChange; }
    void setNoSizeChange(bool on);
    bool AllowInsertMode() const { return m_allowInsertMode; }
    void setAllowInsertMode(bool on);
    bool ReadOnlyView() const { return m_readOnlyView; }
    void setReadOnlyView(bool on);
    bool CreateBackup() const { return m_createBackup; }
    void setCreateBackup(bool on) { m_createBackup = on; }
    QString BackupExtension() const { return m_backupExtension; }
    void setBackupExtension(const QString& ext) { m_backupExtension = ext; }

    // The last failure of a data operation (disk full, file gone, ...).
    QString lastError() const { return m_lastError; }

signals:
    // Queued and merged: one notification after the current command.
    void stateChanged();
    void dataChanged();
    void errorOccurred(const QString& message);

private:
    friend struct HexDocumentAccess;
    bool addUndo(HexUndoKind kind, qint64 pos, qint64 count, qint64 oldCount, qint64 dataPos, qint64 dataLen);
    void dropLastUndo();
    bool fail(const QString& error);
    void notify();
    void structureChanged();
    bool shiftNibblesInsert(qint64 digit);
    bool shiftNibblesDelete(qint64 digit);
    qint64 clampPos(qint64 pos) const;

    HexStore m_store;
    ChangeMarks m_marks;
    HexUndo m_undo;
    QString m_fileName = QStringLiteral("Untitled");
    QString m_lastError;
    bool m_modified = false;
    bool m_readOnlyFile = true;
    bool m_insertFlag = false;
    bool m_notifyPending = false;

    qint64 m_caret = 0;
    int m_nibble = 0;
    bool m_inChars = false;
    qint64 m_selAnchor = -1, m_selStart = -1, m_selEnd = -1;
    std::array<qint64, 10> m_markers;

    int m_bytesPerLine = 16;
    TTranslationType m_translation = ttAnsi;
    bool m_swapNibbles = false;
    bool m_noSizeChange = false;
    bool m_allowInsertMode = false;
    bool m_readOnlyView = false;
    bool m_createBackup = true;
    QString m_backupExtension = QStringLiteral(".bak");
};

} // namespace cm
