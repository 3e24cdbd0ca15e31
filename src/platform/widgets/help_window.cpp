/*
 * A top-level help viewer built around a QTextBrowser whose own link opening is off, so every
 * clicked link passes through openLink. Back and Forward drive the browser's history and follow
 * its availability signals. The find box and its shortcuts all call find, which searches from the
 * cursor and wraps once. forActiveWindow chooses the instance: a child of the modal dialog, a
 * child of the visible main window, or an ownerless window.
 */
#include "platform/widgets/help_window.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace cm {

HelpWindow::HelpWindow(const QString& contentsPage, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_contents(contentsPage),
      m_browser(new QTextBrowser(this)),
      m_findBox(new QLineEdit(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Calamint Help"));
    // An open help window must not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(760, 600);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Our pages open here; everything else is the desktop's.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::openLink);

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* contents = bar->addAction(QIcon::fromTheme(QStringLiteral("go-home")), tr("&Contents"), this,
                                       [this] { showPage(m_contents); });
    contents->setObjectName(QStringLiteral("HelpContentsAction"));
    m_back = bar->addAction(QIcon::fromTheme(QStringLiteral("go-previous")), tr("&Back"), m_browser,
                            &QTextBrowser::backward);
    m_back->setShortcut(QKeySequence::Back);
    m_forward =
        bar->addAction(QIcon::fromTheme(QStringLiteral("go-next")), tr("&Forward"), m_browser, &QTextBrowser::forward);
    m_forward->setShortcut(QKeySequence::Forward);
    // Both start disabled because the history is empty before the first page; the availability
    // signals keep them in step afterwards.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    bar->addSeparator();
    auto* findLabel = new QLabel(tr("&Find:"), this);
    findLabel->setBuddy(m_findBox);
    bar->addWidget(findLabel);
    m_findBox->setObjectName(QStringLiteral("HelpFindBox"));
    m_findBox->setClearButtonEnabled(true);
    m_findBox->setMaximumWidth(240);
    bar->addWidget(m_findBox);
    connect(m_findBox, &QLineEdit::returnPressed, this, [this] { find(m_findBox->text()); });
    auto* findAgain = new QAction(this);
    findAgain->setShortcuts({QKeySequence::FindNext, QKeySequence(Qt::Key_F3)});
    connect(findAgain, &QAction::triggered, this, [this] { find(m_findBox->text()); });
    auto* findBack = new QAction(this);
    findBack->setShortcuts({QKeySequence::FindPrevious, QKeySequence(Qt::SHIFT | Qt::Key_F3)});
    connect(findBack, &QAction::triggered, this, [this] { find(m_findBox->text(), true); });
    auto* focusFind = new QAction(this);
    focusFind->setShortcut(QKeySequence::Find);
    connect(focusFind, &QAction::triggered, this, [this] {
        m_findBox->setFocus();
        m_findBox->selectAll();
    });
    // These shortcuts live on actions added to the window itself, so they work while the window
    // has focus without appearing on the toolbar.
    addActions({findAgain, findBack, focusFind});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_browser, 1);
}

void HelpWindow::showPage(const QString& file) {
    m_browser->setSource(QUrl::fromLocalFile(file));
}

QString HelpWindow::currentPage() const {
    return m_browser->source().toLocalFile();
}

bool HelpWindow::find(const QString& text, bool backward) {
    if (text.isEmpty())
        return false;
    // Empty flags mean a forward search.
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (m_browser->find(text, flags))
        return true;
    // From the other end of the page, once.
    QTextCursor cursor = m_browser->textCursor();
    // Moving to the start, or to the end when searching backward, lets the second search cover the
    // text before the cursor. If that also fails, the cursor stays at that end of the page.
    cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    m_browser->setTextCursor(cursor);
    return m_browser->find(text, flags);
}

void HelpWindow::openLink(const QUrl& url) {
    // Resolving against the current page turns relative links into file URLs beside it.
    const QUrl target = m_browser->source().resolved(url);
    if (target.isLocalFile() || target.isRelative()) {
        // An anchor on the same page only scrolls.
        if (target.adjusted(QUrl::RemoveFragment) == m_browser->source().adjusted(QUrl::RemoveFragment) &&
            target.hasFragment())
            m_browser->scrollToAnchor(target.fragment());
        else
            m_browser->setSource(target);
        return;
    }
    QDesktopServices::openUrl(target);
}

HelpWindow* HelpWindow::forActiveWindow(const QString& contentsPage) {
    // A modal dialog owns its help window, so the help is its child and is not blocked by the
    // dialog's modality.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner) {
        // Shared by the main window and everything not modal; it goes with the main window.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(w) && !w->isHidden()) {
                owner = w;
                break;
            }
    }
    HelpWindow* help = nullptr;
    if (owner)
        help = owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!help) {
        help = new HelpWindow(contentsPage, owner);
        // Without an owner nothing else would delete it, so it deletes itself when closed. Each
        // ownerless call makes a new window.
        if (!owner)
            help->setAttribute(Qt::WA_DeleteOnClose);
    }
    return help;
}

} // namespace cm
