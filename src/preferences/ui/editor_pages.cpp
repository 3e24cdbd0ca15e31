// The pages that edit the template editor's options.
#include "preferences/ui/pref_pages.h"

#include "preferences/ui/clearing_buttons.h"

#include <QWidget>

namespace cm {

namespace {
// The insert and overwrite carets both draw on this one list, so their choices line up with each
// other.
QStringList caretShapes() {
    return {QStringLiteral("Vertical Line"), QStringLiteral("Horizontal Line"), QStringLiteral("Half Block"),
            QStringLiteral("Block")};
}
} // namespace

// Fields are passed by address, so o must outlive the page and its store steps; searchWidth is one
// of the dialog's own keys, while the others belong to the template editor.
QWidget* makeDisplayPage(PreferencesOptions& o, StoreSteps& stores) {
    EditorOptions& e = o.editor;
    auto* page = new QWidget;
    PageBuilder b(page, stores);
    // Negative spacing down to -99 is allowed.
    b.number("ExtraLineSpacing", QObject::tr("E&xtra line spacing:"), &e.extraLineSpacing, -99, 99);
    b.number("RightEdge", QObject::tr("&Right edge:"), &e.rightEdge, 0, 999);
    b.color("RightEdgeColor", QObject::tr("Right edge &color:"), &e.rightEdgeColor);
    b.color("EditColor", QObject::tr("C&olor:"), &e.color);
    b.color("SelFore", QObject::tr("Selection &foreground:"), &e.selectedForeground);
    b.color("SelBack", QObject::tr("Selection &background:"), &e.selectedBackground);
    // The choices run None, Horizontal, Vertical, Both.
    b.enumList(
        "ScrollBars", QObject::tr("Scroll &bars:"),
        {QStringLiteral("None"), QStringLiteral("Horizontal"), QStringLiteral("Vertical"), QStringLiteral("Both")},
        &e.scrollBars);
    b.font("FontBtn", QObject::tr("Font:"), &e.font);
    b.check("HideSelection", QObject::tr("&Hide selection"), &e.hideSelection);
    // Each option call ties one EditorOption flag inside e.options to its own check box.
    b.option("ScrollPastEOL", QObject::tr("Scroll past end of &line"), &e.options, EditorOption::ScrollPastEol);
    b.option("HalfPageScroll", QObject::tr("Half-page &scroll"), &e.options, EditorOption::HalfPageScroll);
    b.option("ScrollPastEOF", QObject::tr("Scroll past end of &file"), &e.options, EditorOption::ScrollPastEof);
    b.option("NoSelection", QObject::tr("No selection"), &e.options, EditorOption::NoSelection);
    // The upper bound is the largest 32-bit signed int, so any positive width is taken.
    b.number("SearchWidth", QObject::tr("Search combo &width:"), &o.searchWidth, 1, 2147483647);
    return page;
}

// Besides editor options, this page edits the dialog's wrap limit and caret memory and QuickMarks'
// full-path flag, and it adds the clear-positions button, which talks to the host directly.
QWidget* makeEditorPage(PreferencesOptions& o, QuickMarks& quick, StoreSteps& stores, FeatureHost& host) {
    EditorOptions& e = o.editor;
    auto* page = new QWidget;
    PageBuilder b(page, stores);
    // Tab width is held between 1 and 16.
    b.number("TabWidth", QObject::tr("Tab &width:"), &e.tabWidth, 1, 16);
    // The main window holds the wrap limit in 16 bits: larger values are refused.
    b.number("WrapLimit", QObject::tr("&Wrap limit:"), &o.wrapLimit, 1, kMaxWrapLimit);
    b.option("AutoIndent", QObject::tr("Auto-i&ndent"), &e.options, EditorOption::AutoIndent);
    b.check("WantTabs", QObject::tr("Allow &tabs"), &e.wantTabs);
    b.option("DragDropEditing", QObject::tr("&Drag and drop editing"), &e.options, EditorOption::DragDropEditing);
    b.check("EditorReadOnly", QObject::tr("&Read-only mode"), &e.readOnly);
    b.option("DropFiles", QObject::tr("Enable drag and dr&op of files"), &e.options, EditorOption::DropFiles);
    b.option("ShowScrollHint", QObject::tr("&Show scroll hint"), &e.options, EditorOption::ShowScrollHint);
    b.option("SmartTabs", QObject::tr("S&mart tabs"), &e.options, EditorOption::SmartTabs);
    b.option("TabsToSpaces", QObject::tr("Ta&bs to spaces"), &e.options, EditorOption::TabsToSpaces);
    b.option("TrimTrailingSpaces", QObject::tr("Trim trai&ling spaces"), &e.options, EditorOption::TrimTrailingSpaces);
    b.option("ScrollByOneLess", QObject::tr("Scroll by on&e less"), &e.options, EditorOption::ScrollByOneLess);
    b.check("RememberCaretPosition", QObject::tr("Remember position of &caret"), &o.rememberCaretPosition);
    // This check box edits quick, not the preferences options.
    b.check("FullPath", QObject::tr("&Show full path for filenames"), &quick.showFullPath);
    // The button joins the same form layout below the check boxes and acts at once, outside the
    // store steps.
    addClearPositionsButton(page, b.layout(), host);
    return page;
}

// Takes only the editor options, since every field on this page belongs to the editor.
QWidget* makeCaretPage(EditorOptions& e, StoreSteps& stores) {
    auto* page = new QWidget;
    PageBuilder b(page, stores);
    b.enumList("InsertCaret", QObject::tr("&Insert caret:"), caretShapes(), &e.insertCaret);
    b.enumList("OverwriteCaret", QObject::tr("&Overwrite caret:"), caretShapes(), &e.overwriteCaret);
    b.check("InsertMode", QObject::tr("Insert &mode"), &e.insertMode);
    b.option("NoCaret", QObject::tr("&No caret"), &e.options, EditorOption::NoCaret);
    b.option("KeepCaretX", QObject::tr("&Keep horizontal position"), &e.options, EditorOption::KeepCaretX);
    return page;
}

QWidget* makeGutterPage(EditorOptions& e, StoreSteps& stores) {
    GutterOptions& g = e.gutter;
    auto* page = new QWidget;
    PageBuilder b(page, stores);
    b.color("GutterColor", QObject::tr("Gutter &Color:"), &g.color);
    b.number("LeftOffset", QObject::tr("&Left offset:"), &g.leftOffset, 0, 100);
    // Unlike the left offset, the right offset starts at 1.
    b.number("RightOffset", QObject::tr("&Right offset:"), &g.rightOffset, 1, 99);
    b.number("GutterWidth", QObject::tr("Gutter &width:"), &g.width, 0, 100);
    b.number("DigitCount", QObject::tr("&Digit count:"), &g.digitCount, 1, 99);
    b.check("LineNumbers", QObject::tr("Lin&e numbers"), &g.showLineNumbers);
    b.check("LeadingZeros", QObject::tr("Leading &zeros"), &g.leadingZeros);
    b.check("ZeroStart", QObject::tr("&Lines start from zero"), &g.zeroStart);
    b.check("AutoSizeGutter", QObject::tr("&Autosize gutter"), &g.autoSize);
    b.check("GutterVisible", QObject::tr("&Gutter is visible"), &g.visible);
    b.check("UseFontStyle", QObject::tr("&Use font style"), &g.useFontStyle);
    return page;
}

// The bookmark options sit inside the editor options, while the image and position flags are the
// dialog's own General keys.
QWidget* makeBookmarksPage(PreferencesOptions& o, StoreSteps& stores) {
    BookmarkOptions& m = o.editor.bookmarks;
    auto* page = new QWidget;
    PageBuilder b(page, stores);
    // A margin larger than the gutter width is cut at store time: 40 with a gutter width of 30 is
    // stored as 30.
    b.number("LeftMargin", QObject::tr("Left &margin:"), &m.leftMargin, 0, 100);
    b.check("EnableKeys", QObject::tr("&Enable keys"), &m.enableKeys);
    b.check("GlyphsVisible", QObject::tr("&Show bookmarks"), &m.glyphsVisible);
    b.check("InternalImages", QObject::tr("Use &other bookmark images"), &o.otherBookMarkImages);
    b.check("SavePositions", QObject::tr("Sa&ve bookmark positions"), &o.rememberBookmarks);
    // Runs after the gutter's steps: the margin may not pass the gutter width.
    stores.push_back(
        [&o] { o.editor.bookmarks.leftMargin = std::min(o.editor.bookmarks.leftMargin, o.editor.gutter.width); });
    return page;
}

} // namespace cm
