#pragma once
// One open document: its text editor, the place of its hex view, and the
// state the rest of the program reads.
#include "platform/editor/status_changes.h"
#include "platform/shell/document_window.h"
#include "platform/text/text_codec.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QSplitter;
class QMdiSubWindow;

namespace cm {

class Editor;
class HexEdit;
class TCalamint_MainForm;

class TEditForm : public QWidget, public DocumentWindow {
    Q_OBJECT
public:
    explicit TEditForm(TCalamint_MainForm* mainForm, QWidget* parent = nullptr);
    ~TEditForm() override;

    Editor* EditWindow = nullptr;
    // The hex view's control; made when the document first needs it.
    cm::HexEdit* HexEdit = nullptr;

    cm::HexEdit* ensureHexEdit();
    // Shows the hex view in place of the text view.
    void showHexView();

    QString FileName;
    bool IsUntitled = false;
    bool IsHex = false;
    int HighlightedLine = 0;
    // The file's encoding and line-ending style, written back on save.
    TextFormat format = defaultTextFormat();

    // "UTF-8 · LF" for the status bar.
    QString formatDescription() const;
    // Remembers caret, read-only state and bookmarks under FileName.
    void recordPosition();
    void restorePosition();
    // The close question was already answered (closing several at once).
    void approveClose() { m_closeApproved = true; }

    bool modifiedBeyondUndo() const;
    void setModifiedBeyondUndo(bool value);
    // The document's modified flag: the hex view's in the hex view.
    bool isModified() const override;

    // DocumentWindow
    QString fileName() const override { return FileName; }
    bool isUntitled() const override { return IsUntitled; }
    bool isHexView() const override { return IsHex; }
    Editor* editor() const override { return EditWindow; }
    cm::HexEdit* hexEdit() const override { return HexEdit; }
    QString highlighterLanguage() const override { return m_highlighterLanguage; }
    void setHighlighterLanguage(const QString& language) { m_highlighterLanguage = language; }
    void refreshStatus() override { EditWindowStatusChange(StatusChange::All); }
    QWidget* widget() override { return this; }

    QMdiSubWindow* subWindow() const;

    // Copies the template editor's settings; highlighter only when asked.
    void ApplyTemplate(bool withHighlighter);

    // Refreshes the main window's status for this document.
    void EditWindowStatusChange(StatusChanges changes);

    // Tab caption: name (or full path) and " *" when modified.
    QString tabCaption(bool fullPath) const;

signals:
    void statusChanged(cm::StatusChanges changes);
    void hexStatusChanged();
    void closing(const QString& fileName);
    void filesDroppedOnEditor(const QStringList& files);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TCalamint_MainForm* m_main;
    // The language of the editor's highlighter; empty for none.
    QString m_highlighterLanguage;
    QSplitter* m_splitter = nullptr;
    bool m_shown = false;
    bool m_closeApproved = false;
};

} // namespace cm
