#pragma once
// The program's own help window: the shipped HTML pages in a browser pane
// with Contents, Back, Forward and a find box. Links to outside addresses go
// to the desktop's handler.
#include <QString>
#include <QWidget>

class QAction;
class QLineEdit;
class QTextBrowser;

namespace cm {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // contentsPage: where "&Contents" goes (index.html of the help folder).
    explicit HelpWindow(const QString& contentsPage, QWidget* parent = nullptr);

    void showPage(const QString& file);
    QString currentPage() const;
    // Selects the next (or previous) occurrence, wrapping once; false when the page has none.
    bool find(const QString& text, bool backward = false);

    QTextBrowser* browser() const { return m_browser; }
    QAction* backAction() const { return m_back; }
    QAction* forwardAction() const { return m_forward; }

    // The help window of the window the user works in: a modal dialog gets
    // one of its own (others are blocked while it shows), every other
    // window shares one. Made on first use.
    static HelpWindow* forActiveWindow(const QString& contentsPage);

private:
    void openLink(const QUrl& url);

    QString m_contents;
    QTextBrowser* m_browser;
    QLineEdit* m_findBox;
    QAction* m_back;
    QAction* m_forward;
};

} // namespace cm
