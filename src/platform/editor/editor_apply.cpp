// Applying the option set to the Scintilla component.
#include "platform/editor/editor.h"

#include <Qsci/qscilexer.h>
#include <QFont>
#include <QFontInfo>
#include <QMetaObject>
#include "platform/editor/editor_caret_painter.h"
#include "platform/editor/editor_gutter.h"
#include "platform/editor/editor_qt.h"

namespace cm {

namespace {
// Converts an option-set colour to a QColor through bgrToColor.
QColor fromBgr(BgrColor c) {
    return bgrToColor(int(c));
}
} // namespace

FontSpec fromQFont(const QFont& font, BgrColor color) {
    FontSpec fontSpec;
    fontSpec.name = font.family();
    // A font sized in pixels reports a point size of -1; the spec then takes 10 so it always has a
    // positive size.
    fontSpec.pointSize = font.pointSize() > 0 ? font.pointSize() : 10;
    fontSpec.bold = font.bold();
    fontSpec.italic = font.italic();
    fontSpec.underline = font.underline();
    fontSpec.strikeOut = font.strikeOut();
    fontSpec.color = color;
    return fontSpec;
}

QFont toQFont(const FontSpec& fontSpec) {
    QFont wanted(fontSpec.name, fontSpec.pointSize);
    wanted.setStyleHint(QFont::TypeWriter);
    // Scintilla takes the family by name: give it the one actually found, so
    // a missing "Courier New" becomes a fixed-pitch font, not the UI font.
    QFont font(QFontInfo(wanted).family(), fontSpec.pointSize);
    font.setBold(fontSpec.bold);
    font.setItalic(fontSpec.italic);
    font.setUnderline(fontSpec.underline);
    font.setStrikeOut(fontSpec.strikeOut);
    return font;
}

void Editor::applyOptions(const EditorOptions& o) {
    // Stored first, because applyStyles(), applyCaretShape() and the gutter read m_options rather
    // than the argument.
    m_options = o;
    using B = QsciScintillaBase;
    const EditorOptionSet opts = o.options;

    applyStyles();
    // The ascent gets the larger half of an odd spacing; for example, 5 gives ascent 3 and descent
    // 2.
    const int spacing = o.extraLineSpacing;
    SendScintilla(B::SCI_SETEXTRAASCENT, long(spacing - spacing / 2));
    SendScintilla(B::SCI_SETEXTRADESCENT, long(spacing / 2));

    // Overtype is the inverse of insert mode.
    SendScintilla(B::SCI_SETOVERTYPE, static_cast<unsigned long>(!o.insertMode));
    applyCaretShape();
    // The selection is hidden only when hideSelection is set and the editor lacks focus at this
    // moment.
    SendScintilla(B::SCI_HIDESELECTION, static_cast<unsigned long>(o.hideSelection && !hasFocus()));

    setAutoIndent(opts & EditorOption::AutoIndent);
    // Scintilla's end-at-last-line is the inverse of ScrollPastEof.
    SendScintilla(B::SCI_SETENDATLASTLINE, static_cast<unsigned long>(!(opts & EditorOption::ScrollPastEof)));
    // Virtual space is always allowed for rectangular selections; ScrollPastEol adds it for the
    // caret too, so it can move past a line's end.
    SendScintilla(B::SCI_SETVIRTUALSPACEOPTIONS,
                  static_cast<unsigned long>((opts & EditorOption::ScrollPastEol)
                                                 ? B::SCVS_USERACCESSIBLE | B::SCVS_RECTANGULARSELECTION
                                                 : B::SCVS_RECTANGULARSELECTION));
    const bool special = opts & EditorOption::ShowSpecialChars;
    SendScintilla(B::SCI_SETVIEWWS, static_cast<unsigned long>(special ? B::SCWS_VISIBLEALWAYS : B::SCWS_INVISIBLE));
    SendScintilla(B::SCI_SETVIEWEOL, static_cast<unsigned long>(special));
    SendScintilla(B::SCI_SETUSETABS, static_cast<unsigned long>(!(opts & EditorOption::TabsToSpaces)));
    // Both the widget and its viewport take drops when either drop option is on.
    const bool drops = (opts & EditorOption::DragDropEditing) || (opts & EditorOption::DropFiles);
    setAcceptDrops(drops);
    viewport()->setAcceptDrops(drops);

    const bool wasReadOnly = isReadOnly();
    // The base-class setter is called directly, and ReadOnly is reported only when the mode
    // actually changed.
    QsciScintilla::setReadOnly(o.readOnly);
    if (wasReadOnly != o.readOnly)
        emitStatus(StatusChange::ReadOnly);

    // A right edge of zero or less turns the edge line off; the column is clamped to at least 0.
    SendScintilla(B::SCI_SETEDGEMODE, static_cast<unsigned long>(o.rightEdge > 0 ? B::EDGE_LINE : B::EDGE_NONE));
    SendScintilla(B::SCI_SETEDGECOLUMN, static_cast<unsigned long>(qMax(0, o.rightEdge)));
    SendScintilla(B::SCI_SETEDGECOLOUR, fromBgr(o.rightEdgeColor));

    const bool h = o.scrollBars == ScrollBars::Horizontal || o.scrollBars == ScrollBars::Both;
    const bool v = o.scrollBars == ScrollBars::Vertical || o.scrollBars == ScrollBars::Both;
    SendScintilla(B::SCI_SETHSCROLLBAR, static_cast<unsigned long>(h));
    SendScintilla(B::SCI_SETVSCROLLBAR, static_cast<unsigned long>(v));

    SendScintilla(B::SCI_SETSELFORE, 1UL, fromBgr(o.selectedForeground));
    SendScintilla(B::SCI_SETSELBACK, 1UL, fromBgr(o.selectedBackground));
    m_selectionMode = o.selectionMode;

    // The tab width is bounded to 1 through 256; for example, 0 becomes 1 and 1000 becomes 256. An
    // indent of 0 makes the indent size follow the tab width.
    SendScintilla(B::SCI_SETTABWIDTH, static_cast<unsigned long>(qBound(1, o.tabWidth, 256)));
    SendScintilla(B::SCI_SETINDENT, 0UL);
    m_gutter->apply(o.gutter, o.bookmarks);
    // StatusChange::All lets listeners refresh every status field at once after the whole option
    // set is applied.
    emitStatus(StatusChange::All);
}

void Editor::setKeyBindings(const KeyBindings& bindings) {
    m_options.keystrokes = bindings;
    // A half-typed two-stroke key is dropped, since its first stroke may no longer be bound.
    m_pendingKey = 0;
}

void Editor::applyStyles() {
    const QFont font = toQFont(m_options.font);
    const QColor fg = fromBgr(m_options.font.color);
    const QColor bg = fromBgr(m_options.color);
    if (m_lexer) {
        // The adapter takes the editor's font and colours as its defaults;
        // attaching it again restyles every style.
        m_lexer->setDefaultFont(font);
        m_lexer->setDefaultColor(fg);
        m_lexer->setDefaultPaper(bg);
        // An adapter with its own base style takes it through an invokable
        // setBaseStyle(QColor foreground, QColor background, QFont font).
        if (m_lexer->metaObject()->indexOfMethod("setBaseStyle(QColor,QColor,QFont)") >= 0)
            QMetaObject::invokeMethod(m_lexer, "setBaseStyle", Q_ARG(QColor, fg), Q_ARG(QColor, bg),
                                      Q_ARG(QFont, font));
        // Attaching the adapter again is what makes the new defaults reach every style.
        QsciScintilla::setLexer(m_lexer);
    } else {
        // Without an adapter, any attached lexer is detached before the plain font and colours are
        // set on the editor itself.
        if (lexer())
            QsciScintilla::setLexer(nullptr);
        QsciScintilla::setFont(font);
        QsciScintilla::setColor(fg);
        QsciScintilla::setPaper(bg);
    }
    // Restyling resets the margin style and the caret colour.
    SendScintilla(SCI_SETCARETFORE, fg);
    m_gutter->apply(m_options.gutter, m_options.bookmarks);
}

void Editor::applyCaretShape() {
    using B = QsciScintillaBase;
    // NoCaret hides both Scintilla's caret and the painter's, and returns before any shape is
    // chosen.
    if (m_options.options & EditorOption::NoCaret) {
        SendScintilla(B::SCI_SETCARETSTYLE, static_cast<unsigned long>(B::CARETSTYLE_INVISIBLE));
        m_caretPainter->setShape(EditorCaretPainter::Shape::None);
        return;
    }
    // This Scintilla draws bars and blocks only: the horizontal line and the
    // half block are drawn by our own painter over the text.
    const CaretShape shape = insertMode() ? m_options.insertCaret : m_options.overwriteCaret;
    EditorCaretPainter::Shape own = EditorCaretPainter::Shape::None;
    switch (shape) {
    case CaretShape::VerticalLine:
        SendScintilla(B::SCI_SETCARETSTYLE, static_cast<unsigned long>(B::CARETSTYLE_LINE));
        SendScintilla(B::SCI_SETCARETWIDTH, 1UL);
        break;
    case CaretShape::HorizontalLine:
        own = EditorCaretPainter::Shape::Underline;
        break;
    case CaretShape::HalfBlock:
        own = EditorCaretPainter::Shape::HalfBlock;
        break;
    case CaretShape::Block:
        SendScintilla(B::SCI_SETCARETSTYLE, static_cast<unsigned long>(B::CARETSTYLE_BLOCK));
        break;
    }
    // The underline and half-block shapes hide Scintilla's caret so that only the painted one
    // shows; for VerticalLine and Block the painter is set to None.
    if (own != EditorCaretPainter::Shape::None)
        SendScintilla(B::SCI_SETCARETSTYLE, static_cast<unsigned long>(B::CARETSTYLE_INVISIBLE));
    m_caretPainter->setShape(own);
}

} // namespace cm
