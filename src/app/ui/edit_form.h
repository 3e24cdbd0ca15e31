#pragma once
// One open document's window: the document, its text view and (once
// needed) its hex view. It reaches the rest of the program only through
// EditFormHost and its signals.
#include "app/ui/hex_view.h"
#include "app/ui/text_view.h"
#include "platform/documents/document.h"
#include "platform/shell/document_window.h"

#include <QMap>
#include <QString>
#include <QWidget>
#include <memory>

class QSplitter;
class QMdiSubWindow;

namespace cm {

class Editor;
class HexEdit;
class TEditForm;

// What a document window asks of the program that holds it.
class EditFormHost {
public:
    virtual ~EditFormHost() = default;
    // The close question for this document; true when it may close.
    virtual bool mayClose(TEditForm& form) = 0;
    // The hex view's display settings: read when it is made, written when it closes.
    virtual void hexViewCreated(HexEdit& hex) = 0;
    virtual void hexViewClosing(const HexEdit& hex) = 0;
};

class TEditForm : public QWidget, public DocumentWindow {
    Q_OBJECT
public:
    explicit TEditForm(EditFormHost& host, QWidget* parent = nullptr);
    ~TEditForm() override;

    Document& document() { return m_document; }
    const Document& document() const { return m_document; }
    // The view showing the document.
    DocumentView& view();
    const DocumentView& view() const;
    TextView& textView() { return m_textView; }

    // The hex view's control, made on first use.
    HexEdit* ensureHexEdit();
    // Shows the hex view in place of the text view.
    void showHexView();
    void showTextView();

    // Binds the window to a file name (title, sub-window caption).
    void bindTo(const QString& fileName);
    void makeUntitled(const QString& name);
    QString caption(bool fullPath) const {
        const QString n = notes();
        return m_document.caption(fullPath, isModified()) + (n.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(n));
    }
    void setNote(const QString& source, const QString& text) override;
    QString notes() const override;

    // The close question was already answered (closing several at once).
    void approveClose() { m_closeApproved = true; }
    QMdiSubWindow* subWindow() const;

    // DocumentWindow
    QString fileName() const override { return m_document.fileName(); }
    bool isUntitled() const override { return m_document.isUntitled(); }
    bool isHexView() const override { return m_document.isHex(); }
    bool isModified() const override { return view().isModified(); }
    Editor* editor() const override { return m_editWindow; }
    HexEdit* hexEdit() const override { return m_hexEdit; }
    QString highlighterLanguage() const override { return m_highlighterLanguage; }
    void setHighlighterLanguage(const QString& language) { m_highlighterLanguage = language; }
    void refreshStatus() override { emit statusChanged(); }
    QWidget* widget() override { return this; }
    void showView(bool hex) override;
    TextFormat textFormat() const override { return m_document.format(); }
    void setTextContent(const QByteArray& utf8, const TextFormat& format) override;
    void setBookmarkAtCaret(int index) override { view().setBookmarkAtCaret(index); }
    bool hasBookmark(int index) const override { return view().hasBookmark(index); }
    void goToBookmark(int index) override { view().goToBookmark(index); }
    void clearBookmarks() override { view().clearBookmarks(); }
    qint64 byteCount() const override { return view().byteCount(); }
    qint64 caretOffset() const override { return view().caretOffset(); }
    bool goToOffset(qint64 offset) override { return view().goToOffset(offset); }

signals:
    // The status bar, captions and command states may need refreshing.
    void statusChanged();
    // The hex view took the text view's place, or the other way round.
    void viewSwitched();
    // A note was set or cleared: the tab captions change.
    void notesChanged();
    void closing(const QString& fileName);
    void filesDroppedOnEditor(const QStringList& files);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void markFileBehindHexView();

    EditFormHost& m_host;
    Document m_document;
    QMap<QString, QString> m_notes; // by source
    QSplitter* m_splitter = nullptr;
    Editor* m_editWindow = nullptr; // EditWindow
    HexEdit* m_hexEdit = nullptr;   // HexEdit
    TextView m_textView;
    std::unique_ptr<HexView> m_hexView;
    QString m_highlighterLanguage;
    bool m_shown = false;
    bool m_closeApproved = false;
};

} // namespace cm
