/*
 * Maps each EditorOption bit to the identifier used in the settings text, and converts whole
 * option sets to and from a bracketed, comma-separated list such as "[eoAutoIndent,eoTabIndent]".
 * One table drives all four functions, so its order sets both the order of allEditorOptions() and
 * the order in which names are written.
 */
#include "platform/editor/editor_options.h"

namespace cm {

namespace {
struct OptionName {
    EditorOption option;
    const char* name;
};
// There is one entry per enumerator, in bit order. A bit with no entry here would be neither
// named, listed, written nor read back.
constexpr OptionName kNames[] = {
    {EditorOption::AltSetsColumnMode, "eoAltSetsColumnMode"},
    {EditorOption::AutoIndent, "eoAutoIndent"},
    {EditorOption::DragDropEditing, "eoDragDropEditing"},
    {EditorOption::DropFiles, "eoDropFiles"},
    {EditorOption::EnhanceHomeKey, "eoEnhanceHomeKey"},
    {EditorOption::GroupUndo, "eoGroupUndo"},
    {EditorOption::HalfPageScroll, "eoHalfPageScroll"},
    {EditorOption::KeepCaretX, "eoKeepCaretX"},
    {EditorOption::NoCaret, "eoNoCaret"},
    {EditorOption::NoSelection, "eoNoSelection"},
    {EditorOption::RightMouseMovesCursor, "eoRightMouseMovesCursor"},
    {EditorOption::ScrollByOneLess, "eoScrollByOneLess"},
    {EditorOption::ScrollPastEof, "eoScrollPastEof"},
    {EditorOption::ScrollPastEol, "eoScrollPastEol"},
    {EditorOption::ShowScrollHint, "eoShowScrollHint"},
    {EditorOption::ShowSpecialChars, "eoShowSpecialChars"},
    {EditorOption::SmartTabs, "eoSmartTabs"},
    {EditorOption::TabsToSpaces, "eoTabsToSpaces"},
    {EditorOption::TrimTrailingSpaces, "eoTrimTrailingSpaces"},
    {EditorOption::TabIndent, "eoTabIndent"},
};
} // namespace

QString editorOptionName(EditorOption option) {
    for (const OptionName& n : kNames)
        if (n.option == option)
            return QLatin1String(n.name);
    // An option with no table entry gives an empty string.
    return {};
}

QList<EditorOption> allEditorOptions() {
    QList<EditorOption> list;
    for (const OptionName& n : kNames)
        list.append(n.option);
    return list;
}

QString editorOptionsToStored(EditorOptionSet set) {
    QStringList names;
    for (const OptionName& n : kNames)
        if (set & n.option)
            names.append(QLatin1String(n.name));
    // An empty set is written as "[]".
    return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
}

EditorOptionSet editorOptionsFromStored(const QString& text, bool* ok) {
    QString body = text.trimmed();
    // Brackets are optional on input, so a bare "eoAutoIndent,eoSmartTabs" reads the same as the
    // bracketed form.
    if (body.startsWith(QLatin1Char('[')) && body.endsWith(QLatin1Char(']')))
        body = body.mid(1, body.size() - 2);
    EditorOptionSet set;
    bool allKnown = true;
    // SkipEmptyParts lets "[]" and stray commas give an empty set. Names match without regard to
    // case, so "EOAUTOINDENT" sets AutoIndent.
    for (const QString& part : body.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        bool found = false;
        for (const OptionName& n : kNames) {
            if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
                set |= n.option;
                found = true;
                break;
            }
        }
        // Names of options this editor does not have are skipped.
        allKnown = allKnown && found;
    }
    // ok reports false if any name was unknown, but the set of known names is still returned.
    if (ok)
        *ok = allKnown;
    return set;
}

} // namespace cm
