/*
 * Turns edits given in UTF-16 positions of the original text into UTF-8 byte ranges and replaces
 * them in the Scintilla editor. The loop adds up the byte length of the text between and inside
 * the edits in order, so each range's start and end are byte offsets into the original. The
 * replacements then run from the last range to the first inside one UndoBlock.
 */
#include "language/ui/editor_edits.h"

#include "platform/editor/editor.h"

namespace cm {

namespace {
// UTF-8 length of a part of a UTF-16 text (a lone surrogate counts as 3, as
// QString::toUtf8 writes its replacement character).
qint64 utf8Length(QStringView text) {
    // For example "a" counts 1, "é" counts 2, "€" counts 3, and a surrogate pair counts 4 for the
    // pair.
    qint64 n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            n += 1;
        else if (c < 0x800)
            n += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            n += 4, ++i;
        else
            n += 3;
    }
    return n;
}
} // namespace

void applyEditsToEditor(Editor& editor, const QString& original, const TextEdits& edits) {
    if (edits.empty())
        return;
    struct Range {
        qint64 start, end;
        QByteArray text;
    };
    std::vector<Range> ranges;
    ranges.reserve(edits.size());
    qsizetype at = 0;
    qint64 bytes = 0;
    for (const TextEdit& e : edits) {
        // Positions are carried over as a running total, so each piece of the original is measured
        // once; the edits must be ascending and not overlap.
        bytes += utf8Length(QStringView(original).mid(at, e.start - at));
        const qint64 end = bytes + utf8Length(QStringView(original).mid(e.start, e.length));
        ranges.push_back({bytes, end, e.text.toUtf8()});
        bytes = end;
        at = e.start + e.length;
    }
    // All replacements become one undo step.
    UndoBlock block(editor);
    // Back to front: the earlier positions stay valid.
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
        // The target range is in bytes, and the replacement is passed as UTF-8 with its byte
        // length.
        editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(it->start),
                             long(it->end));
        editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(it->text.size()),
                             it->text.constData());
    }
}

} // namespace cm
