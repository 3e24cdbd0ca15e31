#pragma once
// The documents' place in the main window: the MDI area, the document tab
// bar kept in step with it, and the "No files are open" panel.
#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QMdiArea;
class QMenu;
class QMdiSubWindow;
class QTabBar;

namespace cm {

class TEditForm;

class DocumentArea : public QWidget {
    Q_OBJECT
public:
    explicit DocumentArea(QWidget* parent = nullptr);

    TEditForm* activeDocument() const;
    QList<TEditForm*> documents() const; // front to back
    QList<TEditForm*> documentsInTabOrder() const;
    QMdiArea* mdi() const { return m_mdi; }

    // Shows a new document window, cascaded from the active one, and activates it.
    void add(TEditForm* form);
    void activate(TEditForm* form);
    // Next and Previous Window: the neighbour in tab order, wrapping around.
    void activateNeighbour(bool forward);
    // Tab captions, tool tips and the current tab.
    void refreshCaptions();
    void setShowFullPath(bool on);

    // The tab bar's pop-up (WinMDIPopup) for a point of the tab bar: its items
    // act on the tab there and are disabled over empty space.
    QMenu* tabPopup(const QPoint& pos);
    // Its "&File Menu..." and "&Edit Menu..." submenus.
    void setTabPopupMenus(QMenu* file, QMenu* edit);

    void minimizeAll();
    // Lines up the minimised windows along the bottom, in creation order.
    void arrangeIcons();
    // Tiles the windows that are not minimised, in creation order.
    void tile(bool horizontally);

signals:
    // A document window became the active one.
    void documentActivated(cm::TEditForm* form);
    // The last document window is gone.
    void emptied();

private:
    void syncTabs();
    void documentDestroyed();
    void setEmpty(bool empty);
    void createTabPopup();

public:
    // The tab bar and the "No files are open" panel, for the toolbar that shows them.
    QWidget* tabStrip() const { return m_tabStrip; }

private:
    QTabBar* m_tabs;                       // WinMDI
    QList<QPointer<TEditForm>> m_tabForms; // the document of each tab
    QLabel* m_noFilesPanel;                // Panel1
    QWidget* m_tabStrip;                   // holds the two above
    QMdiArea* m_mdi;
    QMenu* m_tabPopup;
    QPointer<TEditForm> m_popupTarget;
    bool m_showFullPath = false;
};

} // namespace cm
