// Document windows inside the main window: creation, tabs, activation,
// status refresh and the questions before closing.
#include "app/core/close_decision.h"
#include "app/ui/edit_form.h"
#include "app/ui/load_form.h"
#include "app/ui/main_form.h"
#include "app/ui/shell_host.h"
#include "app/ui/main_status_bar.h"
#include "platform/widgets/bgr_color.h"
#include <QMenu>  // before the editor header, which uses QPointer<QMenu>
#include "platform/editor/editor.h"
#include "hex/ui/hex_edit.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTabBar>

namespace cm {

TEditForm* TCalamint_MainForm::activeDocument() const {
    QMdiSubWindow* w = m_mdi->activeSubWindow();
    // With no active subwindow, falls back to the last entry in stacking order, which is the
    // topmost window.
    if (!w && !m_mdi->subWindowList().isEmpty())
        w = m_mdi->subWindowList(QMdiArea::StackingOrder).value(m_mdi->subWindowList().size() - 1);
    return w ? qobject_cast<TEditForm*>(w->widget()) : nullptr;
}

// Walks the stacking order backwards, so the list comes out topmost first; subwindows whose widget
// is not a TEditForm are skipped.
QList<TEditForm*> TCalamint_MainForm::documents() const {
    QList<TEditForm*> out;
    const QList<QMdiSubWindow*> windows = m_mdi->subWindowList(QMdiArea::StackingOrder);
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if (auto* form = qobject_cast<TEditForm*>((*it)->widget()))
            out << form;
    return out;
}

QMdiSubWindow* TCalamint_MainForm::addDocumentWindow(TEditForm* form) {
    TEditForm* previous = activeDocument();
    // Read before the new window is added, so the new document inherits the maximized state of the
    // one that was active.
    const bool maximized = previous && previous->subWindow() && previous->subWindow()->isMaximized();
    QMdiSubWindow* sub = m_mdi->addSubWindow(form);
    // Closing the subwindow destroys it together with the form inside it, which later triggers
    // documentDestroyed.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Three quarters of the area, at least 320 by 200. For example, an 800 by 600 area gives a 600
    // by 450 window.
    sub->resize(qMax(320, m_mdi->width() * 3 / 4), qMax(200, m_mdi->height() * 3 / 4));
    // Cascade from the previous document instead of the area's free-space search.
    QPoint at(0, 0);
    if (previous && previous->subWindow())
        at = previous->subWindow()->pos() + QPoint(24, 24);
    // Resets to the top left when the cascaded window would cross the right or bottom edge. For
    // example, with an 800 wide area and a 600 wide window, x 216 goes back to 0.
    if (at.x() + sub->width() > m_mdi->width() || at.y() + sub->height() > m_mdi->height())
        at = QPoint(0, 0);
    sub->move(at);
    if (maximized)
        sub->setWindowState(Qt::WindowMaximized);
    sub->setWindowTitle(form->FileName);
    connect(form, &TEditForm::statusChanged, this,
            [this, form](StatusChanges changes) { documentStatusChanged(form, changes.toInt()); });
    connect(form, &TEditForm::filesDroppedOnEditor, this, &TCalamint_MainForm::filesDroppedOnEditor);
    // Relayed through the host so features hear about the closing form; the host is the context
    // object of the connection.
    connect(form, &TEditForm::closing, m_host, [this, form] { emit m_host->documentClosing(form); });
    emit m_host->documentCreated(form);
    connect(form, &TEditForm::hexStatusChanged, this, [this, form] { hexStatusRefresh(form); });
    // Both are queued, so the main form's bookkeeping runs from the event loop after the form's
    // own closing and destruction.
    connect(form, &TEditForm::closing, this, &TCalamint_MainForm::documentClosing, Qt::QueuedConnection);
    connect(form, &QObject::destroyed, this, &TCalamint_MainForm::documentDestroyed, Qt::QueuedConnection);
    form->EditWindow->setContextMenu(m_editorPopup);
    form->ApplyTemplate(true);
    EnableDocumentCommands();
    // The first document hides the empty-area panel and shows the tab bar in its place.
    if (m_noFilesPanel->isVisible()) {
        m_noFilesPanel->setText(QString());
        m_noFilesPanel->hide();
        m_tabs->show();
    }
    // Queued so the caller can show and activate the window before the tabs are synced.
    QMetaObject::invokeMethod(this, &TCalamint_MainForm::documentCreated, Qt::QueuedConnection);
    return sub;
}

void TCalamint_MainForm::applyTemplateTo(TEditForm* form, bool withHighlighter) {
    form->EditWindow->applyOptions(m_editTemplate->options());
    if (withHighlighter)
        setHighlighter(form, m_templateLanguage);
    form->EditWindow->setCurrentLineColors(bgrToColor(m_settings.specialColorFG), bgrToColor(m_settings.specialColorBG));
}

void TCalamint_MainForm::documentCreated() {
    syncTabs();
}

void TCalamint_MainForm::syncTabs() {
    const QList<TEditForm*> docs = documents();
    // Drop tabs of closed documents, add tabs for new ones (in creation order).
    for (int i = m_tabs->count() - 1; i >= 0; --i) {
        // Tab data holds the form as a QObject pointer. Tabs whose form is null or no longer among
        // the documents are removed, walking backwards so the remaining indices stay valid.
        QObject* owner = m_tabs->tabData(i).value<QObject*>();
        if (!owner || !docs.contains(static_cast<TEditForm*>(owner)))
            m_tabs->removeTab(i);
    }
    const QList<QMdiSubWindow*> created = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* w : created) {
        auto* form = qobject_cast<TEditForm*>(w->widget());
        bool found = false;
        for (int i = 0; i < m_tabs->count() && !found; ++i)
            found = m_tabs->tabData(i).value<QObject*>() == form;
        if (form && !found) {
            const int index = m_tabs->addTab(form->tabCaption(m_quick.showFullPath));
            m_tabs->setTabData(index, QVariant::fromValue<QObject*>(form));
            m_tabs->setTabToolTip(index, form->FileName);
        }
    }
    refreshTabCaptions();
}

void TCalamint_MainForm::refreshTabCaptions() {
    // Blocks the tab bar's signals, so setting the current index here emits no change signal.
    const QSignalBlocker block(m_tabs);
    TEditForm* active = activeDocument();
    for (int i = 0; i < m_tabs->count(); ++i) {
        auto* form = static_cast<TEditForm*>(m_tabs->tabData(i).value<QObject*>());
        if (!form)
            continue;
        m_tabs->setTabText(i, form->tabCaption(m_quick.showFullPath));
        m_tabs->setTabToolTip(i, form->FileName);
        if (form == active)
            m_tabs->setCurrentIndex(i);
    }
}

void TCalamint_MainForm::documentClosing(const QString& fileName) {
    Q_UNUSED(fileName);
    // Resets the title when no document is active or at most one window remains.
    if (!activeDocument() || m_mdi->subWindowList().size() <= 1)
        setWindowTitle(QStringLiteral("Calamint"));
}

void TCalamint_MainForm::documentDestroyed() {
    syncTabs();
    // Runs queued after destruction, so an empty list here means the last document is gone.
    if (m_mdi->subWindowList().isEmpty())
        DisableDocumentCommands();
}

void TCalamint_MainForm::subWindowActivated(QMdiSubWindow* window) {
    // Hex forms take their status from the control; text forms are asked for a full status
    // refresh.
    auto* form = window ? qobject_cast<TEditForm*>(window->widget()) : nullptr;
    if (!form)
        return;
    emit m_host->activeDocumentChanged(form);
    if (form->IsHex)
        hexStatusRefresh(form);
    else
        form->EditWindowStatusChange(StatusChange::All);
    refreshTabCaptions();
}

void TCalamint_MainForm::documentStatusChanged(TEditForm* form, unsigned changeBits) {
    // Only the active text document may write the shared status bar; changes from background or
    // hex forms are ignored.
    if (form != activeDocument() || form->IsHex)
        return;
    // The bits arrive as an int from the signal lambda and become flags again; All stands for
    // every change.
    const StatusChanges changes = StatusChanges::fromInt(changeBits);
    const bool all = changes.testFlag(StatusChange::All);
    Editor* editor = form->EditWindow;
    MainStatusBar* status = m_status;

    if (form->IsUntitled) {
        status->setPanel(MainStatusBar::Size, {});
        status->setPanel(MainStatusBar::LastModified, {});
    } else {
        const QFileInfo info(form->FileName);
        const QLocale locale;
        // A named file that is not on disk keeps the labels but shows no values.
        if (info.isFile()) {
            status->setPanel(MainStatusBar::LastModified,
                             tr("Last Mod: ") + locale.toString(info.lastModified().date(), QLocale::ShortFormat) +
                                 QLatin1Char(' ') + locale.toString(info.lastModified().time(), QLocale::LongFormat));
            status->setPanel(MainStatusBar::Size, tr("Size: ") + locale.toString(info.size()));
        } else {
            status->setPanel(MainStatusBar::LastModified, tr("Last Mod: "));
            status->setPanel(MainStatusBar::Size, tr("Size: "));
        }
    }
    UpdateCommandStates();
    status->setPanel(MainStatusBar::Wrap, editor->wordWrap() ? QStringLiteral("WR") : QString());
    // Text mode clears the two panels used only by hex mode.
    status->setPanel(MainStatusBar::HexInsert, {});
    status->setPanel(MainStatusBar::HexCaret, {});
    if (all || changes.testFlag(StatusChange::CaretX) || changes.testFlag(StatusChange::CaretY))
        status->setPanel(MainStatusBar::Caret, QString::asprintf("%3d : %3d", editor->caretLine(), editor->caretColumn()));
    // Read-only takes precedence over insert or overwrite in the mode panel.
    if (all || changes.testFlag(StatusChange::InsertMode) || changes.testFlag(StatusChange::ReadOnly))
        status->setPanel(MainStatusBar::Mode, editor->isReadOnly() ? tr("Read-Only")
                                              : editor->insertMode() ? tr("Insert")
                                                                     : tr("Overwrite"));
    if (all || changes.testFlag(StatusChange::Modified)) {
        setWindowTitle(QStringLiteral("Calamint"));
        refreshTabCaptions();
        if (QMdiSubWindow* sub = form->subWindow())
            sub->setWindowTitle(form->FileName);
    }
    status->setPanel(MainStatusBar::Modified, editor->isDocModified() ? tr("Modified") : QString());
    status->setPanel(MainStatusBar::Encoding, form->formatDescription());
}

void TCalamint_MainForm::hexStatusRefresh(TEditForm* form) {
    // Skips anything but the active hex form whose control exists; text forms go through
    // documentStatusChanged.
    if (form != activeDocument() || !form->IsHex || !form->HexEdit)
        return;
    const HexStatusTexts texts = form->HexEdit->statusTexts();
    MainStatusBar* status = m_status;
    if (form->IsUntitled) {
        status->setPanel(MainStatusBar::LastModified, {});
    } else {
        const QFileInfo info(form->FileName);
        const QLocale locale;
        status->setPanel(MainStatusBar::LastModified,
                         tr("Last Mod: ") + (info.isFile() ? locale.toString(info.lastModified().date(), QLocale::ShortFormat) +
                                                                 QLatin1Char(' ') +
                                                                 locale.toString(info.lastModified().time(), QLocale::LongFormat)
                                                           : QString()));
    }
    status->setPanel(MainStatusBar::Caret, texts.position);
    status->setPanel(MainStatusBar::Mode, texts.selection);
    status->setPanel(MainStatusBar::Modified, texts.modified);
    status->setPanel(MainStatusBar::Wrap, texts.access);
    status->setPanel(MainStatusBar::HexCaret, texts.fileState);
    status->setPanel(MainStatusBar::HexInsert, texts.mode);
    status->setPanel(MainStatusBar::Size, texts.size);
    // Encoding is cleared because hex mode shows bytes undecoded.
    status->setPanel(MainStatusBar::Encoding, {});
    UpdateCommandStates();
    refreshTabCaptions();
}

// Asks about all documents in one pass through mayCloseAll. Only if it agrees does each form
// record its position and get approved for closing.
bool TCalamint_MainForm::askDocumentsToClose() {
    const QList<TEditForm*> docs = documents();
    std::vector<CloseCandidate> candidates;
    for (TEditForm* form : docs)
        candidates.push_back(CloseCandidate{form->FileName, form->isModified()});

    // The indices passed to askSave and save are positions in candidates, which match docs because
    // both were built from the same list.
    struct Questions : CloseQuestions {
        TCalamint_MainForm* main;
        QList<TEditForm*> docs;
        SaveAnswer askSave(int index) override { return main->askSaveQuestion(docs[index]); }
        bool save(int index) override { return main->saveDocument(docs[index]); }
    } questions;
    questions.main = this;
    questions.docs = docs;
    // Returns false before any form is approved or has its position recorded.
    if (!mayCloseAll(candidates, m_quick.noConfirmation, questions))
        return false;
    for (TEditForm* form : docs) {
        form->recordPosition();
        form->approveClose();
    }
    return true;
}

void TCalamint_MainForm::filesDroppedOnEditor(const QStringList& files) {
    if (files.isEmpty())
        return;
    raiseWindow();
    // Only the first dropped file is loaded, and the wait dialog runs modally through exec().
    TLoadForm load(this, files.first());
    load.exec();
}

} // namespace cm
