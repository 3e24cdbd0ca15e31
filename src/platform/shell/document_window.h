#pragma once
// What a feature sees of one open document: its file, its views and its
// state. The shell's document window implements it.
#include "platform/text/text_codec.h"

#include <QByteArray>
#include <QString>

class QWidget;

namespace cm {

class Editor;
class HexEdit;

class DocumentWindow {
public:
    virtual ~DocumentWindow() = default;

    virtual QString fileName() const = 0;
    virtual bool isUntitled() const = 0;
    // The hex view is the one showing.
    virtual bool isHexView() const = 0;
    virtual bool isModified() const = 0;
    // The text view's editor; it exists for every document.
    virtual Editor* editor() const = 0;
    // The hex view's control; null until the document first needs it.
    virtual HexEdit* hexEdit() const = 0;
    // The language of the text view's highlighter; empty for none.
    virtual QString highlighterLanguage() const = 0;
    // Refreshes the status bar, tab caption and enabled commands after a change.
    virtual void refreshStatus() = 0;
    // The window itself, to parent dialogs or activate it.
    virtual QWidget* widget() = 0;

    // Shows the hex view (made on first use) or the text view in place of
    // the other; what each holds is the caller's business.
    virtual void showView(bool hex) {}
    // The encoding and line ends the text view's content is written in.
    virtual TextFormat textFormat() const { return {}; }
    // New content for the text view, written in that format from now on.
    virtual void setTextContent(const QByteArray& utf8, const TextFormat& format) {}

    // Bookmarks 0-9 of the view showing: on lines in the text view, on rows
    // in the hex view. The defaults serve the text view.
    virtual void setBookmarkAtCaret(int index);
    virtual bool hasBookmark(int index) const;
    virtual void goToBookmark(int index);
    virtual void clearBookmarks();
    // The bytes of the view showing: how many, the caret's offset, and moving
    // the caret to an offset (false when it is outside the data).
    virtual qint64 byteCount() const;
    virtual qint64 caretOffset() const;
    virtual bool goToOffset(qint64 offset);

    // A feature's short word on the document's state ("deleted on disk",
    // "not protected"), shown in its tab caption until cleared (empty);
    // source keeps one feature's notes apart from another's.
    virtual void setNote(const QString& source, const QString& text) {}
    virtual QString notes() const { return {}; }
};

} // namespace cm
