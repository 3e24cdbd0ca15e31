#pragma once
// HTML and RTF from the highlighter's tokens. Without tokens (no
// highlighter) the text is exported plain in the default font colour.
#include "platform/highlight/text_attribute.h"
#include "platform/highlight/token.h"
#include "printing/core/print_settings.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace cm {

struct ExportSource {
    QStringList lines;
    // Per line; empty for plain text.
    std::vector<std::vector<Token>> tokens;
    std::vector<TextAttribute> attributes;
};

struct ExportOptions {
    QString title;
    QString fontName = QStringLiteral("Courier New");
    int fontPointSize = 10;
    BgrColor foreground = 0x000000;
    BgrColor background = 0xFFFFFF; // the window colour
    bool useBackground = true;
};

// A complete UTF-8 HTML document.
QByteArray exportHtml(const ExportSource& source, const ExportOptions& options);
// An RTF document in code page 1252 with \uN for characters outside it.
QByteArray exportRtf(const ExportSource& source, const ExportOptions& options);

// Escapes & < > " for HTML text.
QString htmlEscape(QStringView text);
// RTF text: \{ \} \\ escaped, \'hh for the code page's upper half, \uN? beyond.
QByteArray rtfEscape(QStringView text);

// The lines of a text split at CR LF, CR or LF; a final line break starts no line.
QStringList textLines(const QString& text);

// "name" -> "name.html": adds the extension when the file name has none.
QString withDefaultExtension(const QString& path, const QString& extension);

} // namespace cm
