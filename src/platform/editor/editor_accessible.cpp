/*
 * Gives Editor an accessibility object that reports text, selection, caret and character geometry
 * in UTF-16 offsets, and sends caret, insert and remove events to clients. Offsets are turned into
 * Scintilla byte positions and back through Scintilla's UTF-16 line character index, which
 * ensureIndex() builds on the first conversion. The object holds the editor through a QPointer, so
 * each method gives an empty or zero answer once the widget is gone. The notifier functions return
 * at once while QAccessible is inactive, so without a listening client no conversion runs and the
 * index is never built.
 */
#include "platform/editor/editor_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include "platform/editor/editor.h"

namespace cm {

using B = QsciScintillaBase;

namespace {

// Clamps negatives to zero before the cast, because SendScintilla's first argument is unsigned;
// for example, -5 becomes 0 rather than a huge position.
unsigned long ul(qint64 v) {
    return static_cast<unsigned long>(qMax<qint64>(0, v));
}

// Every conversion calls this, so the index is requested only while the UTF-16 bit is missing from
// the current index mask.
void ensureIndex(Editor* e) {
    if (!(e->SendScintilla(B::SCI_GETLINECHARACTERINDEX) & B::SC_LINECHARACTERINDEX_UTF16))
        e->SendScintilla(B::SCI_ALLOCATELINECHARACTERINDEX, ul(B::SC_LINECHARACTERINDEX_UTF16));
}

class EditorAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // The line character index, once made, lives as long as the document:
    // this object goes when the widget is already half destroyed.
    explicit EditorAccessible(Editor* editor)
        : QAccessibleWidget(editor, QAccessible::EditableText), m_editor(editor) {}

    // The text interface is this same object, so clients reach the selection, caret and text
    // through one instance.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Editable follows the read-only mode and is false once the editor has been destroyed;
        // readOnly is always its opposite.
        s.editable = m_editor && !m_editor->isReadOnly();
        s.readOnly = !s.editable;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        // The whole document is copied here, so the cost grows with the file's size.
        if (t == QAccessible::Value && m_editor)
            return m_editor->allText();
        return QAccessibleWidget::text(t);
    }

    // --- QAccessibleTextInterface: offsets in UTF-16 units
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // Only one selection, index 0, is exposed; any other index, or no selection, answers 0,0.
        if (!m_editor || index != 0 || !m_editor->hasSelection())
            return;
        *start = offset(m_editor->SendScintilla(B::SCI_GETSELECTIONSTART));
        *end = offset(m_editor->SendScintilla(B::SCI_GETSELECTIONEND));
    }
    int selectionCount() const override { return m_editor && m_editor->hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override {
        // Collapses the selection onto the caret, so the caret does not move.
        if (m_editor)
            m_editor->SendScintilla(B::SCI_SETEMPTYSELECTION, ul(m_editor->SendScintilla(B::SCI_GETCURRENTPOS)));
    }
    void setSelection(int, int start, int end) override {
        if (m_editor)
            m_editor->SendScintilla(B::SCI_SETSEL, ul(position(start)), long(position(end)));
    }
    int cursorPosition() const override { return m_editor ? offset(m_editor->SendScintilla(B::SCI_GETCURRENTPOS)) : 0; }
    void setCursorPosition(int offset) override {
        if (m_editor)
            m_editor->SendScintilla(B::SCI_GOTOPOS, ul(position(offset)));
    }
    QString text(int start, int end) const override {
        if (!m_editor || end <= start)
            return {};
        // For example, over "éa" (é is two bytes but one UTF-16 unit) offsets 0 to 2 become bytes
        // 0 to 3, which are then decoded from UTF-8.
        const qint64 from = position(start), to = position(end);
        QByteArray bytes(to - from, Qt::Uninitialized);
        m_editor->SendScintilla(B::SCI_GETTEXTRANGE, long(from), long(to), bytes.data());
        return QString::fromUtf8(bytes);
    }
    int characterCount() const override { return m_editor ? offset(m_editor->SendScintilla(B::SCI_GETLENGTH)) : 0; }
    QRect characterRect(int offset) const override {
        if (!m_editor)
            return {};
        const qint64 pos = position(offset);
        // The width runs to the x of the next character; qMax(1, w) keeps an end-of-line rectangle
        // from being zero wide.
        const int x = int(m_editor->SendScintilla(B::SCI_POINTXFROMPOSITION, 0UL, long(pos)));
        const int y = int(m_editor->SendScintilla(B::SCI_POINTYFROMPOSITION, 0UL, long(pos)));
        const int w = int(m_editor->SendScintilla(B::SCI_POINTXFROMPOSITION, 0UL,
                                                  m_editor->SendScintilla(B::SCI_POSITIONAFTER, ul(pos)))) -
                      x;
        const int h = int(m_editor->SendScintilla(B::SCI_TEXTHEIGHT, 0UL));
        const QPoint origin = m_editor->viewport()->mapToGlobal(QPoint(x, y));
        return QRect(origin, QSize(qMax(1, w), h));
    }
    int offsetAtPoint(const QPoint& point) const override {
        if (!m_editor)
            return -1;
        const QPoint p = m_editor->viewport()->mapFromGlobal(point);
        // Scintilla gives -1 when the point is not close to any text, and that is passed on as -1.
        const long pos = m_editor->SendScintilla(B::SCI_POSITIONFROMPOINTCLOSE, ul(p.x()), long(p.y()));
        return pos < 0 ? -1 : offset(pos);
    }
    void scrollToSubstring(int start, int end) override {
        if (m_editor)
            m_editor->SendScintilla(B::SCI_SCROLLRANGE, ul(position(end)), long(position(start)));
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    int offset(qint64 pos) const { return accessibleOffset(m_editor, pos); }
    qint64 position(int offset) const { return accessiblePosition(m_editor, offset); }

    QPointer<Editor> m_editor;
};

// Asked with the most derived class name first, before QScintilla's factory
// is asked with its base class name.
QAccessibleInterface* editorFactory(const QString&, QObject* object) {
    // qobject_cast gives null for any other class, so the nullptr below leaves those objects to
    // the next factory.
    if (auto* editor = qobject_cast<Editor*>(object))
        return new EditorAccessible(editor);
    return nullptr;
}

} // namespace

void installEditorAccessibility() {
    // A function-local static is initialised once, so repeated calls register the factory only
    // once.
    static const bool installed = [] {
        QAccessible::installFactory(editorFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// Adds the UTF-16 index of the line start to the code units between the line start and pos, so
// only one line is counted; for example, a line starting at index 40 with "éé" before pos gives
// 42.
int accessibleOffset(Editor* e, qint64 pos) {
    ensureIndex(e);
    const long line = e->SendScintilla(B::SCI_LINEFROMPOSITION, ul(pos));
    const long lineStart = e->SendScintilla(B::SCI_POSITIONFROMLINE, ul(line));
    const long base = e->SendScintilla(B::SCI_INDEXPOSITIONFROMLINE, ul(line), long(B::SC_LINECHARACTERINDEX_UTF16));
    return int(base + e->SendScintilla(B::SCI_COUNTCODEUNITS, ul(lineStart), long(pos)));
}

// Finds the line that holds the offset, then steps offset minus that line's base in code units
// forward from the line start.
qint64 accessiblePosition(Editor* e, int offset) {
    ensureIndex(e);
    const long line = e->SendScintilla(B::SCI_LINEFROMINDEXPOSITION, ul(offset), long(B::SC_LINECHARACTERINDEX_UTF16));
    const long lineStart = e->SendScintilla(B::SCI_POSITIONFROMLINE, ul(line));
    const long base = e->SendScintilla(B::SCI_INDEXPOSITIONFROMLINE, ul(line), long(B::SC_LINECHARACTERINDEX_UTF16));
    const long pos = e->SendScintilla(B::SCI_POSITIONRELATIVECODEUNITS, ul(lineStart), long(offset - base));
    // Past the end (or inside a character): the nearest end of the text.
    return pos > 0 || offset == base ? pos : e->SendScintilla(B::SCI_GETLENGTH);
}

void accessibleCaretMoved(Editor* e) {
    if (!QAccessible::isActive())
        return;
    // The event carries the caret's UTF-16 offset, which needs the index.
    QAccessibleTextCursorEvent event(e, accessibleOffset(e, e->SendScintilla(B::SCI_GETCURRENTPOS)));
    QAccessible::updateAccessibility(&event);
}

void accessibleTextInserted(Editor* e, qint64 position, const QString& text) {
    if (!QAccessible::isActive())
        return;
    QAccessibleTextInsertEvent event(e, accessibleOffset(e, position), text);
    QAccessible::updateAccessibility(&event);
}

void accessibleTextRemoved(Editor* e, qint64 position, qint64 length) {
    if (!QAccessible::isActive())
        return;
    // The removed text is read from the document itself, so this has to be called while those
    // bytes are still there.
    QByteArray bytes(length, Qt::Uninitialized);
    e->SendScintilla(B::SCI_GETTEXTRANGE, long(position), long(position + length), bytes.data());
    QAccessibleTextRemoveEvent event(e, accessibleOffset(e, position), QString::fromUtf8(bytes));
    QAccessible::updateAccessibility(&event);
}

} // namespace cm
