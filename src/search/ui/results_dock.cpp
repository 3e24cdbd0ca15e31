/*
 * Hosts a status strip above a one-column table view over a ResultsModel, and serves as the host's
 * ResultsOutput through clear, append and reveal. Appends keep the view pinned to the bottom only
 * when it already was there. A double-click hands the row to openLine, which parses the line with
 * results::parseLink. If the link names an existing regular file, the host opens it. Otherwise the
 * link's line number moves the caret in the active document. The context menu offers clearing the
 * list and copying it.
 */
#include "search/ui/results_dock.h"

#include "platform/editor/editor.h"
#include "platform/files/regular_file.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "search/core/results_format.h"
#include "search/ui/results_model.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <climits>

namespace cm {

ResultsDock::ResultsDock(FeatureHost& host, QWidget* parent)
    : QDockWidget(tr("Results/Output Window"), parent), m_host(host), m_model(new ResultsModel(this)) {
    setObjectName(QStringLiteral("ResultsWin"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_status = new QLabel(body);
    m_status->setObjectName(QStringLiteral("SearchPanel"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->hide();
    // A one-column table: appending rows costs only the rows added, so the
    // list stays quick with a million lines (a list view lays out all rows).
    m_list = new QTableView(body);
    m_list->setObjectName(QStringLiteral("ResultsList"));
    m_list->setModel(m_model);
    m_list->setShowGrid(false);
    m_list->setWordWrap(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_list->horizontalHeader()->hide();
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows use Fixed resize mode at one font height plus two pixels, so the view never sizes rows
    // from their contents.
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 2);
    // The horizontal scroll extent of the list.
    m_list->horizontalHeader()->setDefaultSectionSize(4096);
    // With stretching off, the single column keeps its 4096-pixel width instead of shrinking to
    // the viewport.
    m_list->horizontalHeader()->setStretchLastSection(false);
    layout->addWidget(m_status);
    layout->addWidget(m_list);
    setWidget(body);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("OutputPopup"));
    QAction* clearAct = m_menu->addAction(tr("&Clear Output"), this, &ResultsDock::clear);
    clearAct->setObjectName(QStringLiteral("ClearOutput1"));
    QAction* copyAct = m_menu->addAction(tr("&Copy To Clipboard"), this, &ResultsDock::copyToClipboard);
    copyAct->setObjectName(QStringLiteral("CopyToClipboard1"));
    connect(m_list, &QWidget::customContextMenuRequested, this, &ResultsDock::showMenu);
    // The row alone is passed; openLine re-reads the text from the model and checks the range
    // itself.
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { openLine(i.row()); });
}

void ResultsDock::clear() {
    m_model->clear();
}

void ResultsDock::append(const QStringList& lines) {
    QScrollBar* bar = m_list->verticalScrollBar();
    // Sampled before the insert, because adding rows raises the maximum. On an empty list value
    // and maximum are both 0, so it follows new lines; once the user scrolls up, value is below
    // maximum and the view stays put.
    const bool atEnd = bar->value() == bar->maximum();
    m_model->append(lines);
    if (atEnd)
        m_list->scrollToBottom();
}

void ResultsDock::reveal() {
    show();
    raise();
}

QStringList ResultsDock::lines() const {
    return m_model->lines();
}

void ResultsDock::copyToClipboard() {
    // The guard leaves the clipboard untouched when the list is empty.
    if (m_model->rowCount() > 0)
        QApplication::clipboard()->setText(m_model->joinedText());
}

void ResultsDock::openLine(int row) {
    // An out-of-range row becomes an empty string instead of indexing past the list.
    const QString text = row >= 0 && row < m_model->rowCount() ? m_model->lines().at(row) : QString();
    results::Link link;
    if (!results::parseLink(text, &link))
        return;
    if (!link.file.isEmpty() && isRegularFile(link.file)) {
        // One is added to link.line before it is passed on; the INT_MAX bound keeps that from
        // overflowing. For example, a parsed line of 41 opens at 42.
        if (link.hasLine && link.line >= 0 && link.line < INT_MAX)
            m_host.openFileAtLine(link.file, link.line + 1);
        else
            m_host.openFile(link.file);
        return;
    }
    // When the link names no existing regular file, a line number alone still moves the caret to
    // column 1 of the active document. Hex views are skipped, and refreshStatus follows the caret
    // move.
    DocumentWindow* doc = m_host.activeDocument();
    if (doc && !doc->isHexView() && link.hasLine && link.line >= 0 && link.line < INT_MAX) {
        doc->editor()->setCaret(link.line + 1, 1);
        doc->refreshStatus();
    }
}

void ResultsDock::showFromLine(int row) {
    if (row >= 0 && row < m_model->rowCount())
        m_list->scrollTo(m_model->index(row, 0), QAbstractItemView::PositionAtTop);
}

void ResultsDock::setStatus(const QString& text) {
    m_status->setText(text);
    // The strip's visibility follows its text, so passing an empty string both clears and hides
    // it.
    m_status->setVisible(!text.isEmpty());
}

void ResultsDock::showMenu(const QPoint& pos) {
    // The position arrives in viewport coordinates and is mapped to global ones for the popup.
    m_menu->popup(m_list->viewport()->mapToGlobal(pos));
}

} // namespace cm
