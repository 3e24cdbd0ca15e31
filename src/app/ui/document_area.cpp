/*
 * Holds the MDI area below a strip made of a tab bar and a "No files are open" label, and keeps
 * the tabs matched to the sub-windows. add wraps each form in a sub-window and queues syncTabs,
 * and a form's destruction queues documentDestroyed, which resyncs and reports the area empty.
 * m_tabForms gives each tab's form by index, so tab indices and that list must always change
 * together. Activation flows both ways: activating a sub-window refreshes the captions and the
 * current tab, and a tab click activates its window, with signal blockers stopping the loop.
 */
#include "app/ui/document_area.h"

#include "app/core/window_layout.h"
#include "app/ui/edit_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QVBoxLayout>

#include <functional>

namespace cm {

namespace {
TEditForm* formOf(QMdiSubWindow* window) {
    // Null for a null window or for one whose widget is not a TEditForm.
    return window ? qobject_cast<TEditForm*>(window->widget()) : nullptr;
}
} // namespace

DocumentArea::DocumentArea(QWidget* parent)
    : QWidget(parent),
      m_tabs(new QTabBar(this)),
      m_noFilesPanel(new QLabel(tr("No files are open"), this)),
      m_tabStrip(new QWidget(this)),
      m_mdi(new QMdiArea(this)),
      m_tabPopup(new QMenu(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabs->setObjectName(QStringLiteral("WinMDI"));
    m_tabs->setDocumentMode(true);
    m_tabs->setExpanding(false);
    m_tabs->setElideMode(Qt::ElideMiddle);
    m_tabs->setMovable(false);
    m_tabs->setTabsClosable(false);
    m_noFilesPanel->setObjectName(QStringLiteral("Panel1"));
    m_mdi->setObjectName(QStringLiteral("MDIArea"));
    m_mdi->setActivationOrder(QMdiArea::StackingOrder);
    auto* strip = new QHBoxLayout(m_tabStrip);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(m_noFilesPanel);
    strip->addWidget(m_tabs, 1);
    m_noFilesPanel->setFixedWidth(100);
    m_tabStrip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_tabStrip);
    layout->addWidget(m_mdi, 1);
    m_tabs->hide();
    createTabPopup();

    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (TEditForm* form = formOf(window)) {
            emit documentActivated(form);
            refreshCaptions();
        }
    });
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        TEditForm* form = m_tabForms.value(index);
        // The check keeps a tab that already matches the active window from activating it again.
        if (form && form->subWindow() != m_mdi->activeSubWindow())
            m_mdi->setActiveSubWindow(form->subWindow());
    });
}

TEditForm* DocumentArea::activeDocument() const {
    QMdiSubWindow* w = m_mdi->activeSubWindow();
    // With no active sub-window, for example while the area lacks focus, this falls back to the
    // last window of the stacking-order list, which is the topmost.
    if (!w && !m_mdi->subWindowList().isEmpty())
        w = m_mdi->subWindowList(QMdiArea::StackingOrder).value(m_mdi->subWindowList().size() - 1);
    return formOf(w);
}

QList<TEditForm*> DocumentArea::documents() const {
    QList<TEditForm*> out;
    const QList<QMdiSubWindow*> windows = m_mdi->subWindowList(QMdiArea::StackingOrder);
    // Walking the stacking order backwards puts the topmost document first.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if (TEditForm* form = formOf(*it))
            out << form;
    return out;
}

// The tabs follow the windows' creation order.
QList<TEditForm*> DocumentArea::documentsInTabOrder() const {
    QList<TEditForm*> out;
    for (QMdiSubWindow* w : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (TEditForm* form = formOf(w))
            out << form;
    return out;
}

void DocumentArea::activateNeighbour(bool forward) {
    const QList<TEditForm*> docs = documentsInTabOrder();
    if (docs.isEmpty())
        return;
    const qsizetype n = docs.size();
    const qsizetype at = docs.indexOf(activeDocument());
    // at is -1 when nothing is active, and then the first tab is picked; adding n - 1 steps back
    // one without a negative remainder, e.g. with n = 3 and at = 0, going backward gives (0 + 2) %
    // 3 = 2.
    activate(docs[at < 0 ? 0 : (at + (forward ? 1 : n - 1)) % n]);
}

void DocumentArea::add(TEditForm* form) {
    TEditForm* previous = activeDocument();
    // Read before addSubWindow, since adding the new window can change which one is active.
    const bool maximized = previous && previous->subWindow() && previous->subWindow()->isMaximized();
    QMdiSubWindow* sub = m_mdi->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Qt gives the sub-window's own menu the desktop's close keys (Ctrl+W, Ctrl+F4):
    // they belong to the program's commands, which would otherwise clash with them.
    if (QMenu* menu = sub->systemMenu())
        for (QAction* action : menu->actions())
            action->setShortcuts({});
    // Three quarters of the area, but at least 320 by 200; an 800 by 600 area gives 600 by 450.
    sub->resize(qMax(320, m_mdi->width() * 3 / 4), qMax(200, m_mdi->height() * 3 / 4));
    // Cascade from the previous document instead of the area's free-space search.
    QPoint at(0, 0);
    if (previous && previous->subWindow())
        at = previous->subWindow()->pos() + QPoint(24, 24);
    // When the cascaded frame would cross the area's right or bottom edge, it starts again at the
    // top left corner.
    if (at.x() + sub->width() > m_mdi->width() || at.y() + sub->height() > m_mdi->height())
        at = QPoint(0, 0);
    sub->move(at);
    if (maximized)
        sub->setWindowState(Qt::WindowMaximized);
    sub->setWindowTitle(form->fileName());
    // Queued so the resync runs after the deletion has finished, when the form's QPointers are
    // already null.
    connect(form, &QObject::destroyed, this, &DocumentArea::documentDestroyed, Qt::QueuedConnection);
    setEmpty(false);
    sub->show();
    m_mdi->setActiveSubWindow(sub);
    // Queued: the tabs are rebuilt once the current event is done, with the new window already in
    // the area's list.
    QMetaObject::invokeMethod(this, &DocumentArea::syncTabs, Qt::QueuedConnection);
}

void DocumentArea::activate(TEditForm* form) {
    if (form && form->subWindow())
        m_mdi->setActiveSubWindow(form->subWindow());
}

void DocumentArea::setShowFullPath(bool on) {
    m_showFullPath = on;
    refreshCaptions();
}

void DocumentArea::minimizeAll() {
    for (QMdiSubWindow* w : m_mdi->subWindowList())
        w->showMinimized();
}

void DocumentArea::arrangeIcons() {
    QList<QMdiSubWindow*> icons;
    for (QMdiSubWindow* w : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (w->isMinimized())
            icons << w;
    if (icons.isEmpty())
        return;
    // Every icon is placed using the size of the first one.
    const QList<QPoint> places = cm::arrangeIcons(m_mdi->viewport()->rect(), icons.first()->size(), int(icons.size()));
    for (int i = 0; i < places.size(); ++i)
        icons[i]->move(places[i]);
}

void DocumentArea::createTabPopup() {
    m_tabPopup->setObjectName(QStringLiteral("WinMDIPopup"));
    // Each item acts on the document of the tab the pop-up was opened on.
    auto onTarget = [this](const QString& caption, std::function<void(QMdiSubWindow*)> act) {
        return m_tabPopup->addAction(caption, this, [this, act] {
            // m_popupTarget is a guarded pointer, so an item does nothing once its document has
            // been deleted.
            if (m_popupTarget && m_popupTarget->subWindow())
                act(m_popupTarget->subWindow());
        });
    };
    // A close request: the document's close question applies.
    onTarget(tr("&Close"), [](QMdiSubWindow* w) { w->close(); })->setObjectName(QStringLiteral("Close2"));
    m_tabPopup->addSeparator();
    // These two items take their submenus from setTabPopupMenus and do not act on the target
    // document.
    m_tabPopup->addAction(tr("&File Menu..."));
    m_tabPopup->addAction(tr("&Edit Menu..."));
    m_tabPopup->addSeparator();
    onTarget(tr("&Restore"), [](QMdiSubWindow* w) { w->showNormal(); });
    onTarget(tr("&Minimize"), [](QMdiSubWindow* w) { w->showMinimized(); });
    onTarget(tr("M&aximize"), [](QMdiSubWindow* w) { w->showMaximized(); });
    m_tabs->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tabs, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { tabPopup(pos)->popup(m_tabs->mapToGlobal(pos)); });
}

void DocumentArea::setTabPopupMenus(QMenu* file, QMenu* edit) {
    const QList<QAction*> actions = m_tabPopup->actions();
    // Indices 2 and 3 are the two menu items, counting the separator at 1; adding items before
    // them would shift these indices.
    actions[2]->setMenu(file);
    actions[3]->setMenu(edit);
}

QMenu* DocumentArea::tabPopup(const QPoint& pos) {
    // tabAt gives -1 over empty space and value returns null for it, so every item is disabled
    // there.
    m_popupTarget = m_tabForms.value(m_tabs->tabAt(pos));
    for (QAction* action : m_tabPopup->actions())
        action->setEnabled(m_popupTarget != nullptr);
    return m_tabPopup;
}

void DocumentArea::tile(bool horizontally) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (!w->isMinimized())
            windows << w;
    const QList<QRect> frames = tileWindows(m_mdi->viewport()->rect(), int(windows.size()),
                                            horizontally ? TileDirection::Horizontal : TileDirection::Vertical);
    for (int i = 0; i < frames.size(); ++i) {
        // Restored first so that a maximised or minimised window takes the tiled frame.
        windows[i]->showNormal();
        windows[i]->setGeometry(frames[i]);
    }
}

void DocumentArea::setEmpty(bool empty) {
    // isHidden, not isVisible: the main window may not be shown yet.
    if (empty == !m_noFilesPanel->isHidden())
        return;
    m_noFilesPanel->setText(empty ? tr("No files are open") : QString());
    m_noFilesPanel->setVisible(empty);
    m_tabs->setVisible(!empty);
}

void DocumentArea::syncTabs() {
    const QList<TEditForm*> docs = documents();
    // Drop tabs of closed documents, add tabs for new ones (in creation order).
    const QSignalBlocker block(m_tabs);
    // Walks backwards so that removeAt leaves the lower indices valid.
    for (int i = m_tabs->count() - 1; i >= 0; --i) {
        TEditForm* owner = m_tabForms.value(i);
        // A null owner is a form already deleted, which its QPointer has cleared.
        if (!owner || !docs.contains(owner)) {
            m_tabForms.removeAt(i);
            m_tabs->removeTab(i);
        }
    }
    const QList<QMdiSubWindow*> created = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* w : created) {
        TEditForm* form = formOf(w);
        if (form && !m_tabForms.contains(form)) {
            m_tabForms.append(form);
            // New tabs are appended, so the tab order stays the creation order, because syncing
            // only ever removes tabs or adds them at the end.
            m_tabs->addTab(form->caption(m_showFullPath));
        }
    }
    refreshCaptions();
}

void DocumentArea::refreshCaptions() {
    // Blocked so that setCurrentIndex does not run back through currentChanged into activation.
    const QSignalBlocker block(m_tabs);
    TEditForm* active = activeDocument();
    for (int i = 0; i < m_tabs->count(); ++i) {
        TEditForm* form = m_tabForms.value(i);
        if (!form)
            continue;
        m_tabs->setTabText(i, form->caption(m_showFullPath));
        m_tabs->setTabToolTip(i, form->fileName());
        if (form == active)
            m_tabs->setCurrentIndex(i);
    }
}

void DocumentArea::documentDestroyed() {
    syncTabs();
    // The panel and the emptied signal come only when no sub-window of any kind remains.
    if (m_mdi->subWindowList().isEmpty()) {
        setEmpty(true);
        emit emptied();
    }
}

} // namespace cm
