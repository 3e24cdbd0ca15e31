#pragma once
// One open document, apart from the window that shows it: its file, its
// format and which view shows it. The modified and read-only states belong
// to the control of the view showing it (the text editor keeps its own
// modified flag with ModifiedBeyondUndo, the hex document its own), so the
// document asks its view instead of keeping a copy that could drift.
#include "platform/text/text_codec.h"

#include <QString>

namespace cm {

enum class DocumentKind { Text, Hex };

class Document {
public:
    QString fileName() const { return m_fileName; }
    bool isUntitled() const { return m_untitled; }
    DocumentKind kind() const { return m_kind; }
    bool isHex() const { return m_kind == DocumentKind::Hex; }
    const TextFormat& format() const { return m_format; }

    // A new document: an "UntitledN" name, UTF-8 with LF.
    void makeUntitled(const QString& name);
    // Opened from, saved to or renamed to fileName.
    void bindTo(const QString& fileName);
    void setFormat(const TextFormat& format) { m_format = format; }
    void setKind(DocumentKind kind) { m_kind = kind; }

    // "UTF-8 · LF" for the status bar; empty in the hex view, which has no text format.
    QString formatDescription() const;
    // Tab and window-list caption: name (or the full path) and " *" when modified.
    QString caption(bool fullPath, bool modified) const;

private:
    QString m_fileName;
    bool m_untitled = false;
    DocumentKind m_kind = DocumentKind::Text;
    TextFormat m_format = defaultTextFormat();
};

} // namespace cm
