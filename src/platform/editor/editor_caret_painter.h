#pragma once
// Draws the caret shapes this Scintilla lacks (a horizontal line under the
// character, the lower half of a block) over the text, blinking like the
// component's own caret.
#include <QObject>
#include <QRect>
#include <QTimer>

class QPainter;

namespace cm {

class Editor;

class EditorCaretPainter : public QObject {
public:
    enum class Shape { None, Underline, HalfBlock };

    explicit EditorCaretPainter(Editor& editor);
    void setShape(Shape shape);
    Shape shape() const { return m_shape; }
    // After the component painted: draws the caret when it is on.
    void paint(QPainter& painter);
    // The caret moved or the view scrolled.
    void caretMoved();
    void focusChanged(bool focused);

private:
    QRect caretRect() const;
    void blink();

    Editor& m_editor;
    Shape m_shape = Shape::None;
    QTimer m_timer;
    QRect m_lastRect;
    bool m_on = true;
    bool m_focused = false;
};

} // namespace cm
