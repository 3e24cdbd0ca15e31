/*
 * Connects a TemplateStore, kept in Templates.dat in the data folder, to the editor through four
 * routes: a docked list of slot names that starts hidden, a dialog that edits slots, an insert
 * dialog, and ten direct commands for slots 0 to 9. Every insert route ends in insertTemplate,
 * which checks the slot, selects its row in the dock list, and inserts the text into the active
 * document, creating a new document when none is active. After the edit dialog closes, reloadNames
 * rebuilds the dock list from the store so that it shows the new names.
 */
#include "workspace/ui/templates_feature.h"

#include <QMenu> // before the editor header, which uses QPointer<QMenu>
#include "platform/editor/editor.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/data_folder.h"
#include "workspace/ui/template_forms.h"

#include <QAction>
#include <QDockWidget>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>

namespace cm {

inline constexpr CommandId kShowTemplates{"ShowTemplates"};
inline constexpr CommandId kInsTemplate{"InsTemplate"};
inline constexpr CommandId kShowTemplateWin{"ShowTemplateWin"};
// The array index is the slot each command inserts: kSlots[3] inserts slot 3.
inline constexpr CommandId kSlots[10] = {CommandId{"T0"}, CommandId{"T1"}, CommandId{"T2"}, CommandId{"T3"},
                                         CommandId{"T4"}, CommandId{"T5"}, CommandId{"T6"}, CommandId{"T7"},
                                         CommandId{"T8"}, CommandId{"T9"}};

TemplatesFeature::TemplatesFeature()
    : m_store(std::make_unique<TemplateStore>(dataFilePath(QStringLiteral("Templates.dat")))) {}

void TemplatesFeature::install(FeatureHost& host) {
    m_host = &host;
    m_dock = new QDockWidget(tr("Templates"), host.window());
    m_dock->setObjectName(QStringLiteral("TemplateWin"));
    m_list = new QListWidget(m_dock);
    m_list->setObjectName(QStringLiteral("TemplateList"));
    m_dock->setWidget(m_list);
    // A double-click inserts the slot equal to the clicked row.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { insertTemplate(m_list->currentRow()); });
    reloadNames();
    host.addDock(m_dock, Qt::RightDockWidgetArea);
    // The dock is added hidden, and Show Template Window toggles it.
    m_dock->hide();

    CommandRegistry& c = host.commands();
    c.add({.id = kShowTemplates,
           .caption = tr("&Display/Modify Templates..."),
           .hint = tr("Edit the text templates"),
           .run = [this] {
               TemplateForm form(*m_store, m_host->window());
               form.exec();
               reloadNames();
           }});
    c.add({.id = kInsTemplate,
           .caption = tr("&Insert Template..."),
           .iconName = QStringLiteral("insert-text"),
           .hint = tr("Insert a text template"),
           .needs = Need::TextView,
           .run = [this] {
               // A double-click inserts at once and leaves the dialog open. OK closes it and
               // inserts the current slot once more. Cancel inserts nothing further.
               InsTempForm form(
                   *m_store, [this](int slot) { insertTemplate(slot); }, m_host->window());
               if (form.exec() == QDialog::Accepted)
                   insertTemplate(form.selectedSlot());
           }});
    for (int i = 0; i < 10; ++i) {
        c.add({.id = kSlots[i], .caption = tr("Template &%1").arg(i), .needs = Need::TextView, .run = [this, i] {
                   insertTemplate(i);
               }});
    }
    c.add({.id = kShowTemplateWin,
           .caption = tr("Show &Template Window"),
           .run = [this] { m_dock->setVisible(m_dock->isHidden()); },
           .checked = [this] { return !m_dock->isHidden(); }});
    // Keeps the checked mark in step when the dock is shown or hidden some other way, such as by
    // its own close button.
    connect(m_dock, &QDockWidget::visibilityChanged, &host, &FeatureHost::updateCommandStates);

    c.addToMenu(QStringLiteral("&Advanced"), {kShowTemplates, kInsTemplate});
    QMenu* individual = c.menu(QStringLiteral("&Advanced/&Individual Templates"), QStringLiteral("IndTemplates"));
    c.addToMenu(
        QStringLiteral("&Advanced/&Individual Templates"),
        {kSlots[0], kSlots[1], kSlots[2], kSlots[3], kSlots[4], kSlots[5], kSlots[6], kSlots[7], kSlots[8], kSlots[9]});
    // The submenu follows its items' state.
    connect(individual, &QMenu::aboutToShow, &host, &FeatureHost::updateCommandStates);
    c.addToMenu(QStringLiteral("&View"), {kShowTemplateWin});
}

void TemplatesFeature::reloadNames() {
    const int row = m_list->currentRow();
    m_list->clear();
    const QStringList names = m_store->names();
    for (int slot = 0; slot < names.size(); ++slot)
        m_list->addItem(TemplateStore::entryText(slot, names[slot]));
    // qMax selects row 0 when no row was current before (currentRow was -1).
    m_list->setCurrentRow(qMax(0, row));
}

void TemplatesFeature::insertTemplate(int slot) {
    // Out-of-range slots are ignored, including -1 from an empty selection.
    if (slot < 0 || slot >= kTemplateSlots)
        return;
    m_list->setCurrentRow(slot);
    DocumentWindow* document = m_host->activeDocument();
    // newDocument can still return null, and then nothing is inserted.
    if (!document)
        document = m_host->newDocument();
    if (!document)
        return;
    if (document->isHexView()) {
        QMessageBox::information(m_host->window(), tr("Warning"), tr("You cannot use this feature in the hex editor."));
        return;
    }
    Editor* editor = document->editor();
    // The text is built with the editor's own line ending. An empty result inserts nothing and
    // leaves the status as it was.
    const QString text = TemplateStore::insertionText(m_store->read(slot), editor->eolString());
    if (text.isEmpty())
        return;
    editor->insertAtCaret(text);
    document->refreshStatus();
}

} // namespace cm
