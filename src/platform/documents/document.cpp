/*
 * Caption, format text and naming for a Document, whose modified state is passed in by the caller.
 */
#include "platform/documents/document.h"

#include <QFileInfo>

namespace cm {

void Document::makeUntitled(const QString& name) {
    m_fileName = name;
    m_untitled = true;
    // An untitled document always starts from the default text format.
    m_format = defaultTextFormat();
}

void Document::bindTo(const QString& fileName) {
    m_fileName = fileName;
    m_untitled = false;
}

QString Document::formatDescription() const {
    if (isHex())
        return {};
    return encodingName(m_format.encoding) + QStringLiteral(" \u00b7 ") + lineEndingName(m_format.lineEnding);
}

QString Document::caption(bool fullPath, bool modified) const {
    // Untitled names have no path and are shown whole. Otherwise "/tmp/a.txt" shows as "a.txt"
    // unless fullPath is set.
    QString caption = fullPath || m_untitled ? m_fileName : QFileInfo(m_fileName).fileName();
    if (modified)
        caption += QStringLiteral(" *");
    return caption;
}

} // namespace cm
