// Keyboard, input method, focus and mouse handling of the editor: every key
// goes through the binding list to execute(); typed text becomes ecChar.
#include "platform/editor/editor.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include "platform/editor/editor_caret_painter.h"
#include "platform/editor/editor_commands.h"

namespace cm {

namespace {

// Shift+digit arrives as the shifted symbol ('!' for 1 on many layouts);
// bindings name the digit key.
int unshiftedDigit(const QKeyEvent* e) {
    // X11 key codes of the top-row digits 1..9, 0.
    const quint32 scan = e->nativeScanCode();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && scan >= 10 && scan <= 19)
        return scan == 19 ? Qt::Key_0 : int(Qt::Key_1 + (scan - 10));
    switch (e->key()) {
    case Qt::Key_Exclam:
        return Qt::Key_1;
    case Qt::Key_At:
        return Qt::Key_2;
    case Qt::Key_NumberSign:
        return Qt::Key_3;
    case Qt::Key_Dollar:
        return Qt::Key_4;
    case Qt::Key_Percent:
        return Qt::Key_5;
    case Qt::Key_AsciiCircum:
        return Qt::Key_6;
    case Qt::Key_Ampersand:
        return Qt::Key_7;
    case Qt::Key_Asterisk:
        return Qt::Key_8;
    case Qt::Key_ParenLeft:
        return Qt::Key_9;
    case Qt::Key_ParenRight:
        return Qt::Key_0;
    default:
        return 0;
    }
}

} // namespace

// The key combination a binding is looked up with.
static int bindingKey(const QKeyEvent* e) {
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    int key = e->key();
    if ((mods & Qt::ShiftModifier) && (mods & (Qt::ControlModifier | Qt::AltModifier))) {
        if (const int digit = unshiftedDigit(e))
            key = digit;
    }
    if (key >= 'a' && key <= 'z')
        key -= 'a' - 'A';
    return int(mods) | key;
}

static bool isModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == 0;
}

static bool isEditingKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Insert:
        return true;
    default:
        return false;
    }
}

bool Editor::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        // Take only keys that type text or move without Ctrl/Alt: every other
        // key is left to the menus first and reaches us when no menu owns it.
        auto* ke = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers mods = ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (mods == Qt::NoModifier &&
            (isEditingKey(ke->key()) || (!ke->text().isEmpty() && ke->text().at(0).isPrint()))) {
            e->accept();
            return true;
        }
        return QAbstractScrollArea::event(e);
    }
    return QsciScintilla::event(e);
}

void Editor::keyPressEvent(QKeyEvent* e) {
    // An open completion list takes its own keys (arrows, Enter, Esc).
    if (isListActive()) {
        QsciScintillaBase::keyPressEvent(e);
        return;
    }
    if (isModifierKey(e->key())) {
        e->ignore();
        return;
    }
    const int key = bindingKey(e);
    const auto hooks = m_hooks; // a hook may remove itself
    for (EditorCommandHook* hook : hooks) {
        if (hook->keyPressed(key)) {
            m_pendingKey = 0;
            e->accept();
            return;
        }
    }
    if (m_pendingKey != 0) {
        const int first = m_pendingKey;
        m_pendingKey = 0;
        const int command = m_options.keystrokes.commandForKeys(first, key);
        if (command >= 0) {
            execute(command);
            e->accept();
            return;
        }
    }
    if (m_options.keystrokes.startsTwoStroke(key)) {
        m_pendingKey = key;
        e->accept();
        return;
    }
    const int command = m_options.keystrokes.commandForKey(key);
    if (command >= 0) {
        execute(command);
        e->accept();
        return;
    }
    const Qt::KeyboardModifiers mods = e->modifiers();
    // AltGr arrives as Ctrl+Alt on some systems: still typing.
    const bool typing = !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ||
                        ((mods & Qt::ControlModifier) && (mods & Qt::AltModifier));
    const QString text = e->text();
    if (typing && !text.isEmpty() && text.at(0).isPrint()) {
        for (const QChar ch : text)
            execute(ec::Char, ch);
        e->accept();
        return;
    }
    e->ignore();
}

void Editor::typeText(const QString& text) {
    // Through the base class as a key press, so overwrite mode, auto-indent
    // and the character-added notifications behave as for the keyboard.
    QKeyEvent synthetic(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QsciScintillaBase::keyPressEvent(&synthetic);
}

void Editor::inputMethodEvent(QInputMethodEvent* e) {
    const QString commit = e->commitString();
    if (commit.isEmpty() || isReadOnly()) {
        QsciScintillaBase::inputMethodEvent(e);
        return;
    }
    // The committed text is one typed string; the pre-edit part stays with the base class.
    QInputMethodEvent rest(e->preeditString(), e->attributes());
    rest.setCommitString(QString(), e->replacementStart(), e->replacementLength());
    QsciScintillaBase::inputMethodEvent(&rest);
    execute(ec::ImeStr, QChar(), &commit);
}

void Editor::paintEvent(QPaintEvent* e) {
    QsciScintilla::paintEvent(e);
    QPainter painter(viewport());
    m_caretPainter->paint(painter);
}

void Editor::focusInEvent(QFocusEvent* e) {
    QsciScintilla::focusInEvent(e);
    m_caretPainter->focusChanged(true);
    if (m_options.hideSelection)
        SendScintilla(SCI_HIDESELECTION, 0UL);
}

void Editor::focusOutEvent(QFocusEvent* e) {
    m_pendingKey = 0;
    QsciScintilla::focusOutEvent(e);
    m_caretPainter->focusChanged(false);
    if (m_options.hideSelection)
        SendScintilla(SCI_HIDESELECTION, 1UL);
}

bool Editor::focusNextPrevChild(bool next) {
    if (m_options.wantTabs)
        return false;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void Editor::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton && !(m_options.options & EditorOption::RightMouseMovesCursor)) {
        e->accept();
        return;
    }
    QsciScintilla::mousePressEvent(e);
}

// Files dropped on the editor go to the program (drop-files option); text
// is moved or copied only with drag-and-drop editing on.
static bool carriesFiles(const QMimeData* mime) {
    return mime && mime->hasUrls();
}

void Editor::dragEnterEvent(QDragEnterEvent* e) {
    if (carriesFiles(e->mimeData())) {
        if (m_options.options & EditorOption::DropFiles)
            e->acceptProposedAction();
        else
            e->ignore();
        return;
    }
    if (m_options.options & EditorOption::DragDropEditing)
        QsciScintilla::dragEnterEvent(e);
    else
        e->ignore();
}

void Editor::dragMoveEvent(QDragMoveEvent* e) {
    if (carriesFiles(e->mimeData())) {
        if (m_options.options & EditorOption::DropFiles)
            e->acceptProposedAction();
        else
            e->ignore();
        return;
    }
    if (m_options.options & EditorOption::DragDropEditing)
        QsciScintilla::dragMoveEvent(e);
    else
        e->ignore();
}

void Editor::dropEvent(QDropEvent* e) {
    if (carriesFiles(e->mimeData())) {
        if (m_options.options & EditorOption::DropFiles) {
            e->acceptProposedAction();
            emit filesDropped(e->mimeData()->urls());
        } else {
            e->ignore();
        }
        return;
    }
    if (m_options.options & EditorOption::DragDropEditing) {
        QsciScintilla::dropEvent(e);
        flushChanges();
    } else {
        e->ignore();
    }
}

} // namespace cm
