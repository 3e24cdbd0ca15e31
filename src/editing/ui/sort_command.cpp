/*
 * Sorts the whole editor text in one pass through TSuperSort and writes the result back as a
 * single replacement that marks the document modified.
 */
#include "editing/ui/sort_command.h"

#include <QMenu> // before the editor header, which uses QPointer<QMenu>
#include "platform/editor/editor.h"

#include <QLocale>

namespace cm {

bool sortEditorLines(Editor& editor, const SortSettings& settings, QString* error) {
    // The full buffer as UTF-8, with the editor's own line ending passed as the separator; number
    // separators follow the current locale.
    const QByteArray text = editor.utf8Bytes();
    const QByteArray eol = editor.eolString().toUtf8();
    TSuperSort sort(NumberSeparators::fromLocale(QLocale()));
    std::string sorted;
    if (!sort.sortText(std::string_view(text.constData(), size_t(text.size())),
                       std::string_view(eol.constData(), size_t(eol.size())), settings.switches(), settings.options(),
                       &sorted, error))
        return false;
    editor.replaceAllText(QString::fromUtf8(sorted.data(), qsizetype(sorted.size())));
    editor.setDocModified(true);
    return true;
}

} // namespace cm
