/*
 * Exercises the help viewer and the F1 key handling through their public calls only. Pages are
 * written to a temporary folder and opened, and links are followed by emitting the browser's
 * anchorClicked signal. History is driven through the back and forward actions, and find is
 * checked by where the text cursor's selection starts. The window lookup is checked against which
 * top-level widget is active or modal, and the F1 handler is checked by counting clicks on a
 * button found by its object name.
 */
#include "platform/widgets/help_window.h"
#include "platform/widgets/dialog_help_key.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {

// Wraps the body in a minimal HTML page; ASSERT_TRUE here only returns from this helper, so a
// failed open leaves the test running without the page.
void writePage(const QTemporaryDir& dir, const char* name, const QByteArray& body) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body>" + body + "</body></html>");
}

} // namespace

TEST(HelpWindow, ShowsPagesWithContentsBackForwardAndFind) {
    QTemporaryDir dir;
    writePage(dir, "index.html", "<a href=\"Editor.html\">Editor</a> <a href=\"https://example.org/\">site</a>");
    writePage(dir, "Editor.html", "tabs and more tabs, then spaces");
    const QString index = dir.filePath("index.html");
    cm::HelpWindow help(index);
    help.showPage(index);
    EXPECT_TRUE(help.browser()->toPlainText().contains("Editor"));
    EXPECT_FALSE(help.backAction()->isEnabled());

    // A link to one of our pages opens it in the window itself.
    emit help.browser()->anchorClicked(QUrl("Editor.html"));
    // The relative link resolves against the folder of the page shown, so it lands on the
    // Editor.html written beside index.html.
    EXPECT_EQ(help.currentPage(), dir.filePath("Editor.html"));
    EXPECT_TRUE(help.backAction()->isEnabled());
    help.backAction()->trigger();
    EXPECT_EQ(help.currentPage(), index);
    EXPECT_TRUE(help.forwardAction()->isEnabled());
    help.forwardAction()->trigger();
    EXPECT_EQ(help.currentPage(), dir.filePath("Editor.html"));

    // Find goes from match to match and wraps to the top.
    EXPECT_TRUE(help.find("tabs"));
    const int first = help.browser()->textCursor().selectionStart();
    EXPECT_TRUE(help.find("tabs"));
    EXPECT_GT(help.browser()->textCursor().selectionStart(), first);
    // The page holds "tabs" twice, so the third search wraps round to the first match.
    EXPECT_TRUE(help.find("tabs"));
    EXPECT_EQ(help.browser()->textCursor().selectionStart(), first);
    EXPECT_FALSE(help.find("nowhere"));
}

TEST(HelpWindow, ModalDialogGetsItsOwnWindowOthersShareOne) {
    QMainWindow main;
    main.show();
    cm::HelpWindow* shared = cm::HelpWindow::forActiveWindow("index.html");
    EXPECT_EQ(shared->parentWidget(), &main);
    EXPECT_EQ(cm::HelpWindow::forActiveWindow("index.html"), shared);
    // With WA_QuitOnClose off, closing the help window does not end the application even if it is
    // the last window shown.
    EXPECT_FALSE(shared->testAttribute(Qt::WA_QuitOnClose));

    QDialog dialog(&main);
    dialog.setModal(true);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    cm::HelpWindow* own = cm::HelpWindow::forActiveWindow("index.html");
    // With a modal dialog active, the lookup returns a second window parented to the dialog
    // instead of the shared one.
    EXPECT_EQ(own->parentWidget(), &dialog); // not blocked by the dialog
    dialog.hide();
}

TEST(DialogHelpKey, F1PressesTheDialogsHelpButton) {
    cm::DialogHelpKey::install();
    // The single click counted below also shows that a second install does not make one F1 press
    // click twice.
    cm::DialogHelpKey::install(); // once per application
    QDialog dialog;
    auto* help = new QPushButton("&Help", &dialog);
    help->setObjectName("HelpBtn");
    auto* edit = new QLineEdit(&dialog);
    int clicks = 0;
    QObject::connect(help, &QPushButton::clicked, [&clicks] { ++clicks; });
    dialog.show();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(edit, Qt::Key_F1, Qt::ShiftModifier); // only F1 alone
    EXPECT_EQ(clicks, 1);
}
