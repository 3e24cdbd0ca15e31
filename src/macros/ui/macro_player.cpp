/*
 * Replays one MacroEvent on an editor. Basic and Character events repeat count times, and String
 * events do too, splitting out surrogate pairs. A Position event runs its command once with the
 * stored point.
 */
#include "macros/ui/macro_player.h"

#include <QMenu> // before the editor header, which uses QPointer<QMenu>
#include "platform/editor/editor.h"
#include "platform/editor/editor_commands.h"

namespace cm {

void playMacroEvent(Editor& editor, const MacroEvent& e) {
    switch (e.kind()) {
    case MacroEventKind::Basic:
        for (int i = 0; i < e.count; ++i)
            editor.execute(e.command);
        break;
    case MacroEventKind::Character:
        for (int i = 0; i < e.count; ++i)
            for (const QChar ch : e.text)
                editor.execute(ec::Char, ch);
        break;
    case MacroEventKind::String:
        for (int i = 0; i < e.count; ++i) {
            for (qsizetype k = 0; k < e.text.size(); ++k) {
                const QChar ch = e.text[k];
                // For a character outside the BMP, the high and low surrogates are sent together
                // as one ImeStr, and k skips the low half. A high surrogate that ends the text
                // goes alone as Char.
                if (ch.isHighSurrogate() && k + 1 < e.text.size()) {
                    // A character beyond 16 bits goes in whole.
                    const QString pair = e.text.mid(k++, 2);
                    editor.execute(ec::ImeStr, QChar(), &pair);
                } else {
                    editor.execute(ec::Char, ch);
                }
            }
        }
        break;
    case MacroEventKind::Position: {
        // count is not used here, so a position command runs exactly once.
        const EditorPoint point{e.column, e.line};
        editor.execute(e.command, QChar(), &point);
        break;
    }
    }
}

} // namespace cm
