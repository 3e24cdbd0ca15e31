/*
 * Shows the printer's pages in a QPrintPreviewWidget and drives it from a toolbar of page, zoom,
 * print and close actions, with a status bar that holds a hover hint and the current page number.
 * Whenever the widget asks for pages, the paint callback renders them on the printer it is given.
 * m_wholePage records whether the view is fitted to the whole page: the fit commands set it and
 * every fixed-percent zoom clears it. zoomAfterClick reads it together with the current percentage
 * to choose the zoom after a click in the preview area. The Print action calls only the handler
 * given to setPrintHandler.
 */
#include "printing/ui/print_preview_dialog.h"

#include "printing/core/preview_zoom.h"

#include <QAction>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace cm {

namespace {

// "Short|Long" hints: the tool tip and the status text.
void setHint(QAction* action, const QString& hint) {
    // Field 0 is the text before the first '|' and field 1 runs to the end, so "First|Go to first
    // page" gives the tool tip "First" and the status text "Go to first page"; a hint with no '|'
    // becomes the whole tool tip and leaves the status text empty.
    action->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
    action->setStatusTip(hint.section(QLatin1Char('|'), 1));
}

} // namespace

PrintPreviewDialog::PrintPreviewDialog(QPrinter* printer, std::function<void(QPrinter*)> paint, QWidget* parent)
    : QDialog(parent), m_printer(printer), m_paint(std::move(paint)) {
    setObjectName(QStringLiteral("TestPrintPreviewDlg"));
    setWindowTitle(tr("Print Preview"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(800, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_preview = new QPrintPreviewWidget(printer, this);
    m_preview->setObjectName(QStringLiteral("SynEditPrintPreview"));
    // Builds one toolbar action with its name, shortcut and hints and connects it to its slot. The
    // hover handler reads m_hint only when the pointer is over the action, which is after the
    // constructor has created the label further down.
    auto command = [&](const char* name, const QString& caption, const char* icon, const QKeySequence& key,
                       const QString& hint, auto slot) {
        QAction* a = tools->addAction(QIcon::fromTheme(QLatin1String(icon)), caption);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        setHint(a, hint);
        connect(a, &QAction::triggered, this, slot);
        connect(a, &QAction::hovered, this, [this, a] { m_hint->setText(QStringLiteral("  ") + a->statusTip()); });
        return a;
    };
    command("FirstCmd", tr("First"), "go-first", QKeySequence(Qt::ALT | Qt::Key_F), tr("First|Go to first page"),
            [this] {
                // Preview pages are numbered from 1, and the page label is refreshed right after
                // each move.
                m_preview->setCurrentPage(1);
                updatePage();
            });
    command("PrevCmd", tr("Previous"), "go-previous", QKeySequence(Qt::ALT | Qt::Key_P),
            tr("Previous|Go to previous page"), [this] {
                m_preview->setCurrentPage(currentPage() - 1);
                updatePage();
            });
    command("NextCmd", tr("Next"), "go-next", QKeySequence(Qt::ALT | Qt::Key_N), tr("Next|Go to next page"), [this] {
        m_preview->setCurrentPage(currentPage() + 1);
        updatePage();
    });
    command("LastCmd", tr("Last"), "go-last", QKeySequence(Qt::ALT | Qt::Key_L), tr("Last|Go to last page"), [this] {
        m_preview->setCurrentPage(pageCount());
        updatePage();
    });
    // Clicking the button itself fits the whole page; its menu adds page width and fixed
    // percentages.
    QAction* zoom = command("ZoomCmd", tr("Zoom"), "zoom-fit-best", QKeySequence(Qt::ALT | Qt::Key_Z),
                            tr("Zoom|Zoom In/Out"), [this] {
                                m_wholePage = true;
                                m_preview->fitInView();
                            });
    auto* zoomMenu = new QMenu(this);
    zoomMenu->addAction(tr("Whole page"), this, [this] {
        m_wholePage = true;
        m_preview->fitInView();
    });
    zoomMenu->addAction(tr("Page width"), this, [this] {
        m_wholePage = false;
        m_preview->fitToWidth();
    });
    for (int percent : {25, 50, 100, 200, 400})
        zoomMenu->addAction(QStringLiteral("%1%").arg(percent), this, [this, percent] { setZoom(percent); });
    zoom->setMenu(zoomMenu);
    // MenuButtonPopup splits the button: the main part triggers the action and the arrow opens the
    // zoom menu.
    if (auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(zoom)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    m_printCmd = command("PrintCmd", tr("Print"), "document-print", QKeySequence(Qt::CTRL | Qt::Key_P),
                         tr("Print|Print the document"), [this] { printNow(); });
    command("CloseCmd", tr("Close"), "window-close", QKeySequence(Qt::ALT | Qt::Key_C), tr("Close|Close Print Preview"),
            [this] { reject(); });
    layout->addWidget(tools);
    layout->addWidget(m_preview, 1);
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    m_hint = new QLabel(status);
    m_page = new QLabel(status);
    status->addWidget(m_hint, 1);
    status->addPermanentWidget(m_page);
    layout->addWidget(status);

    // Starts in one-page, fit-in-view mode, which matches the initial m_wholePage of true.
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_preview->setZoomMode(QPrintPreviewWidget::FitInView);
    // The widget passes its own printer, so every page is painted on the preview's printer.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { m_paint(p); });
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &PrintPreviewDialog::updatePage);
    // Mouse presses land on the internal graphics view's viewport, so the filter is installed
    // there; if no such view is found, there is no click zoom.
    if (auto* view = m_preview->findChild<QGraphicsView*>())
        view->viewport()->installEventFilter(this);
}

int PrintPreviewDialog::pageCount() const {
    return m_preview->pageCount();
}
int PrintPreviewDialog::currentPage() const {
    return m_preview->currentPage();
}
int PrintPreviewDialog::zoomPercent() const {
    // A zoom factor of 1.25 gives 125, rounded to the nearest whole percent.
    return qRound(m_preview->zoomFactor() * 100);
}
bool PrintPreviewDialog::wholePage() const {
    return m_wholePage;
}

void PrintPreviewDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // With a printer name, the Print hint names it, for example "Print (X)|Print the document on
    // X"; otherwise the generic hint stays.
    const QString printer = m_printer->printerName();
    if (!printer.isEmpty())
        setHint(m_printCmd, tr("Print (%1)|Print the document on %1").arg(printer));
    m_wholePage = true;
    // Repaints the pages through the paint callback, then fits the whole page and returns to page
    // 1.
    m_preview->updatePreview();
    m_preview->fitInView();
    m_preview->setCurrentPage(1);
    updatePage();
}

bool PrintPreviewDialog::eventFilter(QObject* watched, QEvent* event) {
    // Every mouse press in the viewport is consumed. A left press zooms one way and any other
    // button the other way. Returning true keeps the view from handling the press itself.
    if (event->type() == QEvent::MouseButtonPress) {
        zoomClick(static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton);
        return true;
    }
    if (event->type() == QEvent::Enter)
        m_hint->clear();
    return QDialog::eventFilter(watched, event);
}

void PrintPreviewDialog::zoomClick(bool leftButton) {
    setZoom(zoomAfterClick(m_wholePage, zoomPercent(), leftButton));
}

void PrintPreviewDialog::setZoom(int percent) {
    // CustomZoom must be set before the factor takes effect, and a fixed zoom leaves whole-page
    // mode; 200 becomes a factor of 2.0.
    m_wholePage = false;
    m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_preview->setZoomFactor(percent / 100.0);
}

void PrintPreviewDialog::updatePage() {
    m_page->setText(tr(" Page: ") + QString::number(currentPage()));
}

void PrintPreviewDialog::printNow() {
    // Without a handler, the Print command does nothing.
    if (m_print)
        m_print();
}

} // namespace cm
