#include "app/ui/edit_form.h"

#include "app/ui/main_form.h"
#include <QMenu>  // before the editor header, which uses QPointer<QMenu>
#include "platform/editor/editor.h"
#include "hex/ui/hex_edit.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QUrl>
#include <QSplitter>
#include <QVBoxLayout>

namespace cm {

TEditForm::TEditForm(TCalamint_MainForm* mainForm, QWidget* parent) : QWidget(parent), m_main(mainForm) {
    setObjectName(QStringLiteral("EditForm"));
    setWindowTitle(tr("Untitled"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("Splitter"));
    layout->addWidget(m_splitter);

    EditWindow = new Editor(m_splitter);
    EditWindow->setObjectName(QStringLiteral("EditWindow"));
    m_splitter->addWidget(EditWindow);
    setFocusProxy(EditWindow);

    connect(EditWindow, &Editor::statusChanged, this, &TEditForm::EditWindowStatusChange);
    // The editor accepts file drops only with its drop-files option on.
    connect(EditWindow, &Editor::filesDropped, this, [this](const QList<QUrl>& urls) {
        QStringList files;
        for (const QUrl& url : urls)
            if (url.isLocalFile())
                files << url.toLocalFile();
        if (!files.isEmpty())
            emit filesDroppedOnEditor(files);
    });
}

TEditForm::~TEditForm() = default;

bool TEditForm::modifiedBeyondUndo() const {
    return EditWindow->modifiedBeyondUndo();
}

void TEditForm::setModifiedBeyondUndo(bool value) {
    EditWindow->setModifiedBeyondUndo(value);
}

bool TEditForm::isModified() const {
    if (IsHex && HexEdit)
        return HexEdit->isModified();
    return EditWindow->isDocModified();
}

HexEdit* TEditForm::ensureHexEdit() {
    if (HexEdit)
        return HexEdit;
    HexEdit = new cm::HexEdit(m_splitter);
    HexEdit->setObjectName(QStringLiteral("HexEdit"));
    HexEdit->applyDocumentDefaults();
    HexEdit->loadSettings(m_main->settingsFile());
    HexEdit->hide();
    m_splitter->addWidget(HexEdit);
    connect(HexEdit, &HexEdit::stateChanged, this, [this] {
        if (IsHex)
            emit hexStatusChanged();
    });
    return HexEdit;
}

void TEditForm::showHexView() {
    ensureHexEdit();
    IsHex = true;
    EditWindow->hide();
    HexEdit->show();
    setFocusProxy(HexEdit);
    HexEdit->setFocus();
    emit hexStatusChanged();
}

QString TEditForm::formatDescription() const {
    if (IsHex)
        return {};
    return encodingName(format.encoding) + QStringLiteral(" \u00b7 ") + lineEndingName(format.lineEnding);
}

QMdiSubWindow* TEditForm::subWindow() const {
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void TEditForm::ApplyTemplate(bool withHighlighter) {
    m_main->applyTemplateTo(this, withHighlighter);
}

QString TEditForm::tabCaption(bool fullPath) const {
    QString caption = fullPath || IsUntitled ? FileName : QFileInfo(FileName).fileName();
    if (isModified())
        caption += QStringLiteral(" *");
    return caption;
}

void TEditForm::EditWindowStatusChange(StatusChanges changes) {
    emit statusChanged(changes);
}

void TEditForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        EditWindowStatusChange(StatusChange::All);
    }
}

void TEditForm::closeEvent(QCloseEvent* event) {
    if (!m_closeApproved && !m_main->askToClose(this)) {
        event->ignore();
        return;
    }
    m_closeApproved = true;
    // Every document writes the same section: the one closed last wins.
    if (HexEdit)
        m_main->saveChildSettings(HexEdit);
    emit closing(FileName);
    event->accept();
}

} // namespace cm
