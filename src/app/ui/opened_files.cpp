/*
 * Keeps a side-panel list in step with the host's document windows. m_forms and the list rows
 * share one index, so row i shows the file name of m_forms[i], and every add or removal changes
 * both together. Host signals drive add, renew, remove and select. A click or activation maps a
 * row back to its form's sub-window and brings that window to the front. A context menu acts on
 * the selected entry and also offers the registry's File and Edit menus.
 */
#include "app/ui/opened_files.h"

#include "app/ui/edit_form.h"
#include "platform/shell/feature_host.h"
#include "platform/widgets/list_box_tabs.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <functional>

namespace cm {

namespace {
// Yields null for a null document or for a widget that is not a TEditForm, so callers can pass the
// result straight on.
TEditForm* formOf(DocumentWindow* document) {
    return document ? qobject_cast<TEditForm*>(document->widget()) : nullptr;
}
} // namespace

void OpenedFilesPanel::install(FeatureHost& host) {
    m_list = new ListBoxTabs(host.window());
    m_list->setObjectName(QStringLiteral("OpenedFiles"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    host.addSidePanelPage(QStringLiteral("OpenedFilesSheet"), tr("Opened Files"), m_list);
    createPopup(host);

    connect(&host, &FeatureHost::documentCreated, this, &OpenedFilesPanel::add);
    connect(&host, &FeatureHost::documentLoaded, this, [this](DocumentWindow* d) { renew(formOf(d)); });
    connect(&host, &FeatureHost::documentSaved, this, [this](DocumentWindow* d) { renew(formOf(d)); });
    connect(&host, &FeatureHost::documentClosing, this, [this](DocumentWindow* d) { remove(formOf(d)); });
    connect(&host, &FeatureHost::activeDocumentChanged, this, &OpenedFilesPanel::select);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { activateRow(m_list->row(item)); });
    // Double-click and Enter.
    connect(m_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { activateRow(m_list->row(item)); });
}

void OpenedFilesPanel::add(DocumentWindow* document) {
    TEditForm* form = formOf(document);
    // A document that is not a form, or a form already listed, is ignored, so a repeated
    // documentCreated adds no second row.
    if (!form || m_forms.contains(form))
        return;
    m_forms << form;
    m_list->addItem(new QListWidgetItem(QIcon::fromTheme(QStringLiteral("text-x-generic")), form->fileName()));
    // A rename or Save As shows in the status refresh that follows it.
    connect(form, &TEditForm::statusChanged, this, [this, form] { renew(form); });
    connect(form, &QObject::destroyed, this, [this] {
        // Destroyed without a close notice: drop what is gone.
        for (qsizetype i = m_forms.size() - 1; i >= 0; --i)
            if (!m_forms[i]) {
                // The QPointer entry goes null once its form is gone. Walking from the end means
                // removing row i never shifts a row still to be checked, and deleting the list
                // item with it keeps the two aligned.
                m_forms.removeAt(i);
                delete m_list->takeItem(int(i));
            }
    });
    // Makes the new row current right away.
    select(document);
}

void OpenedFilesPanel::remove(TEditForm* form) {
    const qsizetype row = m_forms.indexOf(form);
    if (row < 0)
        return;
    // Drops the statusChanged and destroyed connections made in add, so neither handler runs again
    // for this form.
    form->disconnect(this);
    m_forms.removeAt(row);
    delete m_list->takeItem(int(row));
}

void OpenedFilesPanel::renew(TEditForm* form) {
    const qsizetype row = m_forms.indexOf(form);
    // The text is rewritten only when the name differs, since this runs on every status refresh of
    // the form.
    if (row >= 0 && m_list->item(int(row))->text() != form->fileName())
        m_list->item(int(row))->setText(form->fileName());
}

void OpenedFilesPanel::select(DocumentWindow* document) {
    const qsizetype row = m_forms.indexOf(formOf(document));
    if (row >= 0)
        m_list->setCurrentRow(int(row));
}

void OpenedFilesPanel::activateRow(int row) {
    // QList::value gives null for an out-of-range row, for example -1 when the item was not found.
    TEditForm* form = m_forms.value(row);
    QMdiSubWindow* window = form ? form->subWindow() : nullptr;
    if (!window || !window->mdiArea())
        return;
    window->mdiArea()->setActiveSubWindow(window);
    // A minimized window is also shown normally so that it becomes visible.
    if (window->isMinimized())
        window->showNormal();
}

TEditForm* OpenedFilesPanel::selectedForm() const {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    // With single selection there is at most one selected item; its row maps to the form through
    // m_forms.
    return selected.isEmpty() ? nullptr : m_forms.value(m_list->row(selected.first()));
}

void OpenedFilesPanel::createPopup(FeatureHost& host) {
    m_popup = new QMenu(m_list);
    m_popup->setObjectName(QStringLiteral("OpenedFilesPopup"));
    // Each action built here looks up the selection when triggered and runs act on that form's
    // sub-window. It does nothing when no entry is selected or the form has no sub-window.
    auto onSelected = [this](const QString& caption, const char* name, std::function<void(QMdiSubWindow*)> act) {
        QAction* action = m_popup->addAction(caption, this, [this, act] {
            TEditForm* form = selectedForm();
            if (form && form->subWindow())
                act(form->subWindow());
        });
        action->setObjectName(QString::fromLatin1(name));
    };
    // A close request: the document's close question applies.
    onSelected(tr("&Close"), "OFClose", [](QMdiSubWindow* w) { w->close(); });
    m_popup->addSeparator();
    // The File and Edit entries open the command registry's own menus as submenus.
    m_popup->addAction(tr("&File Menu..."))->setMenu(host.commands().menu(QStringLiteral("&File")));
    m_popup->addAction(tr("&Edit Menu..."))->setMenu(host.commands().menu(QStringLiteral("&Edit")));
    m_popup->addSeparator();
    onSelected(tr("&Restore"), "OFRestore", [](QMdiSubWindow* w) { w->showNormal(); });
    onSelected(tr("&Minimize"), "OFMinimize", [](QMdiSubWindow* w) {
        // The area is read before minimizing. The next window is then activated so that the
        // minimized one does not stay active.
        QMdiArea* area = w->mdiArea();
        w->showMinimized();
        if (area)
            area->activateNextSubWindow();
    });
    onSelected(tr("M&aximize"), "OFMaximize", [](QMdiSubWindow* w) { w->showMaximized(); });
    // Every right-click goes through popup(), which enables or disables all actions, the File and
    // Edit entries included, according to whether an entry is selected.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popup()->popup(m_list->viewport()->mapToGlobal(pos)); });
}

QMenu* OpenedFilesPanel::popup() {
    const bool selected = selectedForm() != nullptr;
    for (QAction* action : m_popup->actions())
        action->setEnabled(selected);
    return m_popup;
}

} // namespace cm
