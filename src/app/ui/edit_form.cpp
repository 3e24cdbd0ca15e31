/*
 * Implements the document window: a vertical splitter holding the text editor from the start and a
 * hex editor created on first use, with one of them visible. The document's kind decides which
 * DocumentView adapter view() returns and which control gets focus. showHexView and showTextView
 * change that kind, and emit viewSwitched only on a real change. Notes from several sources are
 * merged into one caption suffix. Closing asks the host unless already approved, then hands it the
 * hex view's settings.
 */
#include "app/ui/edit_form.h"

#include "hex/ui/hex_edit.h"
#include "platform/editor/editor.h"

#include <QCloseEvent>
#include <QFile>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>

#include <unistd.h>

namespace cm {

namespace {
Editor* makeEditor(QSplitter* splitter) {
    auto* editor = new Editor(splitter);
    editor->setObjectName(QStringLiteral("EditWindow"));
    splitter->addWidget(editor);
    return editor;
}
} // namespace

TEditForm::TEditForm(EditFormHost& host, QWidget* parent)
    : QWidget(parent),
      m_host(host),
      m_splitter(new QSplitter(Qt::Vertical, this)),
      m_editWindow(makeEditor(m_splitter)),
      m_textView(m_editWindow) {
    setObjectName(QStringLiteral("EditForm"));
    setWindowTitle(tr("Untitled"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter->setObjectName(QStringLiteral("Splitter"));
    layout->addWidget(m_splitter);
    setFocusProxy(m_editWindow);

    // Forwarded only while the text view is showing, so a hidden editor triggers no status
    // refreshes.
    connect(m_editWindow, &Editor::statusChanged, this, [this] {
        if (!isHexView())
            emit statusChanged();
    });
    // The editor accepts file drops only with its drop-files option on.
    connect(m_editWindow, &Editor::filesDropped, this, [this](const QList<QUrl>& urls) {
        // Non-local URLs are dropped; the signal fires only when at least one local file remains.
        QStringList files;
        for (const QUrl& url : urls)
            if (url.isLocalFile())
                files << url.toLocalFile();
        if (!files.isEmpty())
            emit filesDroppedOnEditor(files);
    });
}

TEditForm::~TEditForm() = default;

DocumentView& TEditForm::view() {
    // A document marked hex but with no hex view yet falls back to the text view.
    if (m_document.isHex() && m_hexView)
        return *m_hexView;
    return m_textView;
}

const DocumentView& TEditForm::view() const {
    if (m_document.isHex() && m_hexView)
        return *m_hexView;
    return m_textView;
}

HexEdit* TEditForm::ensureHexEdit() {
    if (m_hexEdit)
        return m_hexEdit;
    // Made hidden, after the editor in the splitter; the host applies its display settings before
    // the control is ever shown.
    m_hexEdit = new HexEdit(m_splitter);
    m_hexEdit->setObjectName(QStringLiteral("HexEdit"));
    m_hexEdit->applyDocumentDefaults();
    m_host.hexViewCreated(*m_hexEdit);
    m_hexEdit->hide();
    m_splitter->addWidget(m_hexEdit);
    m_hexView = std::make_unique<HexView>(m_hexEdit);
    // A hex view made for an already named document learns at once whether that file is writable.
    markFileBehindHexView();
    connect(m_hexEdit, &HexEdit::stateChanged, this, [this] {
        if (isHexView())
            emit statusChanged();
    });
    return m_hexEdit;
}

void TEditForm::showHexView() {
    ensureHexEdit();
    // Computed before setKind, so viewSwitched fires only on a real switch, while statusChanged
    // fires either way.
    const bool switched = !m_document.isHex();
    m_document.setKind(DocumentKind::Hex);
    m_editWindow->hide();
    m_hexEdit->show();
    setFocusProxy(m_hexEdit);
    m_hexEdit->setFocus();
    emit statusChanged();
    if (switched)
        emit viewSwitched();
}

void TEditForm::showTextView() {
    const bool switched = m_document.isHex();
    m_document.setKind(DocumentKind::Text);
    if (m_hexEdit)
        m_hexEdit->hide();
    m_editWindow->show();
    setFocusProxy(m_editWindow);
    m_editWindow->setFocus();
    emit statusChanged();
    if (switched)
        emit viewSwitched();
}

void TEditForm::showView(bool hex) {
    if (hex)
        showHexView();
    else
        showTextView();
}

void TEditForm::setTextContent(const QByteArray& utf8, const TextFormat& format) {
    m_textView.setText(utf8, format);
    m_document.setFormat(format);
}

void TEditForm::bindTo(const QString& fileName) {
    m_document.bindTo(fileName);
    setWindowTitle(fileName);
    if (QMdiSubWindow* sub = subWindow())
        sub->setWindowTitle(fileName);
    markFileBehindHexView();
}

// The hex view's "R"/"A" panel: whether a writable file stands behind the
// data. Made for a text document, the view starts with none of its own.
void TEditForm::markFileBehindHexView() {
    // An untitled or nameless document has no file to check.
    if (!m_hexEdit || isUntitled() || fileName().isEmpty())
        return;
    // access() with W_OK returns 0 only for a writable file; any other result, a missing file
    // included, marks it read-only.
    m_hexEdit->document()->setReadOnlyFile(::access(QFile::encodeName(fileName()).constData(), W_OK) != 0);
}

void TEditForm::makeUntitled(const QString& name) {
    m_document.makeUntitled(name);
    setWindowTitle(name);
}

void TEditForm::setNote(const QString& source, const QString& text) {
    // Setting the same text again emits nothing. Empty text removes the source, so it adds no
    // empty entry to the caption.
    if (m_notes.value(source) == text)
        return;
    if (text.isEmpty())
        m_notes.remove(source);
    else
        m_notes.insert(source, text);
    emit notesChanged();
    emit statusChanged();
}

QString TEditForm::notes() const {
    // QMap yields values in key order, so the notes appear sorted by source name.
    return QStringList(m_notes.values()).join(QStringLiteral("; "));
}

QMdiSubWindow* TEditForm::subWindow() const {
    // Null when the form is not directly inside an MDI sub-window.
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void TEditForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // statusChanged fires once on the first show, so the status bar is filled when the window
    // first appears.
    if (!m_shown) {
        m_shown = true;
        emit statusChanged();
    }
}

void TEditForm::closeEvent(QCloseEvent* event) {
    // An earlier approveClose() or accepted close skips the host's question.
    if (!m_closeApproved && !m_host.mayClose(*this)) {
        event->ignore();
        return;
    }
    // Remembered, so a later close event for this window is not asked again.
    m_closeApproved = true;
    // Every document writes the same section: the one closed last wins.
    if (m_hexEdit)
        m_host.hexViewClosing(*m_hexEdit);
    emit closing(fileName());
    event->accept();
}

} // namespace cm
