/*
 * Registers the Text submenu commands with the feature host: case conversions, character strips
 * and Transpose Characters. Each entry of the two tables becomes a command whose run lambda passes
 * its string function to transformSelection. That method replaces the current editor's selection
 * with the function's result inside one undo block. Both actions refresh the active document's
 * status afterwards. install must run before any command fires, because it stores the host that
 * later lookups use.
 */
#include "editing/ui/transform_feature.h"

#include "editing/core/str_con.h"
#include "editing/ui/editing_commands.h"
#include "platform/editor/editor.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"

#include <QApplication>
#include <QLocale>

namespace cm {

namespace {

// One table row per command; caption and hint are untranslated source strings passed through tr()
// at install time.
struct Transform {
    CommandId id;
    const char* caption;
    const char* hint;
    QString (*fn)(const QString&);
};

// Only the first character of the locale's decimal point is used, with '.' when the locale reports
// none.
QString stripNFloat(const QString& s) {
    const QString separator = QLocale().decimalPoint();
    return StrStripNFloat(s, separator.isEmpty() ? QLatin1Char('.') : separator.at(0));
}

const Transform kCases[] = {
    {CommandId("UppercaseSelection1"), "&Uppercase Selection", "Converts the highlighted text to uppercase",
     StrUpperCase},
    {CommandId("LowercaseSelection1"), "&Lowercase Selection", "Converts the highlighted text to lowercase",
     StrLowerCase},
    {CommandId("TNameCase"), "&Namecase Selection", "Toggles the selection namecase", StrNameCase},
    {CommandId("TTitleCase"), "&Titlecase Selection", "Toggles the titlecase for selection", StrTitleCase},
    {CommandId("TSentenceCase"), "&Sentencecase Selection", "Toggles the sentence case for selection", StrSentenceCase},
};

const Transform kStrips[] = {
    {CommandId("StripNNumeric"), "&Non-numeric", "Strips non-numerical characters from selection", StrStripNNumeric},
    {CommandId("StripNumeric"), "N&umeric", "Strips numerical characters from selection", StrStripNumeric},
    {CommandId("StripAlphabetical"), "&Alphabetical", "Strips alphabetical characters from selection",
     StrStripAlphabetical},
    {CommandId("StripNAlphabetical"), "N&on-alphabetical", "Strips non-alphabetical characters from selection",
     StrStripNAlphabetical},
    {CommandId("StripNFloat"), "Non-&float", "Strips non-float characters from selection", stripNFloat},
    {CommandId("StripAlphanumeric"), "Alphanum&eric", "Strips alphanumeric characters from selection",
     StrStripAlphanumeric},
    {CommandId("StripNAlphanumeric"), "Non-alp&hanumeric", "Strips non-alphanumeric characters from selection",
     StrStripNAlphanumeric},
};

// Slash-separated menu paths; the strip menu nests under the Text menu.
const QString kTextMenu = QStringLiteral("&Edit/Te&xt...");
const QString kStripMenu = QStringLiteral("&Edit/Te&xt.../&Strip...");

} // namespace

void TransformFeature::install(FeatureHost& host) {
    // Stored for the run lambdas, which look up the active editor when they fire.
    m_host = &host;
    CommandRegistry& commands = host.commands();
    // The Text menu is created before any command is added to it.
    commands.menu(kTextMenu, QStringLiteral("Text1"));
    auto add = [&](const Transform& t, const QString& menu) {
        commands.add({.id = t.id,
                      .caption = tr(t.caption),
                      .hint = tr(t.hint),
                      .needs = Need::TextView,
                      .run = [this, fn = t.fn] { transformSelection(fn); }});
        commands.addToMenu(menu, {t.id});
    };
    for (const Transform& t : kCases)
        add(t, kTextMenu);
    QMenu* strip = commands.menu(kStripMenu, QStringLiteral("TextStrip"));
    strip->menuAction()->setStatusTip(tr("Strips text or characters from strings"));
    for (const Transform& t : kStrips)
        add(t, kStripMenu);
    // Transpose is appended after the case rows, so it follows them in the Text menu.
    commands.add({.id = kTranspose,
                  .caption = tr("&Transpose Characters"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_T),
                  .hint = tr("Swaps the characters to the left and right of the caret"),
                  .needs = Need::TextView,
                  .run = [this] { TransposeCharacters1Click(); }});
    commands.addToMenu(kTextMenu, {kTranspose});
}

void TransformFeature::transformSelection(const std::function<QString(const QString&)>& transform) {
    Editor* editor = m_host->activeTextEditor();
    if (!editor)
        return;
    // An empty selection is refused with a beep, before any undo block is opened.
    if (editor->selectedText().isEmpty()) {
        QApplication::beep();
        return;
    }
    {
        // The block closes at the end of this scope, before the status refresh, so the replacement
        // is a single undo step.
        UndoBlock block(*editor);
        editor->replaceSelection(transform(editor->selectedText()));
    }
    if (DocumentWindow* document = m_host->activeDocument())
        document->refreshStatus();
}

void TransformFeature::TransposeCharacters1Click() {
    Editor* editor = m_host->activeTextEditor();
    if (!editor)
        return;
    const int line = editor->caretLine();
    const int column = editor->caretColumn();
    // Columns count characters, so a character beyond the BMP is one column.
    const QList<uint> chars = editor->lineText(line).toUcs4();
    // Needs a character on each side of the caret. Column 1 has none to its left, and a caret past
    // the last character has none to its right.
    if (column <= 1 || column > chars.size()) {
        QApplication::beep();
        return;
    }
    // Example: "abc" with the caret at column 3 takes 'c' and 'b'. Columns 2 to 4 become "cb",
    // giving "acb", and the caret stays at column 3 between them.
    const char32_t swapped[] = {chars.at(column - 1), chars.at(column - 2)};
    {
        // A range replacement: retyping would overwrite text in overwrite mode.
        UndoBlock block(*editor);
        editor->replaceRange(line, column - 1, line, column + 1, QString::fromUcs4(swapped, 2));
        editor->setCaret(line, column);
    }
    if (DocumentWindow* document = m_host->activeDocument())
        document->refreshStatus();
}

} // namespace cm
