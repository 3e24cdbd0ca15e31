#pragma once
// The side panel FileListWin ("Options"): one dock whose page control
// `Options` holds the features' pages in their designed order (File List,
// Project, Favorites, Opened Files). Which tabs show and the active page are
// kept in the template's section.
#include <QDockWidget>
#include <QStringList>

class QTabWidget;

namespace cm {

class IniFile;

class SidePanel : public QDockWidget {
    Q_OBJECT
public:
    explicit SidePanel(QWidget* parent = nullptr);

    // Inserts the page at its designed place; unknown ids go last.
    void addPage(const QString& id, const QString& title, QWidget* page);
    QTabWidget* pages() const { return m_pages; }
    QWidget* page(const QString& id) const;
    bool isTabShown(const QString& id) const;
    void setTabShown(const QString& id, bool shown);

    // The pages whose tab the preferences can hide.
    static const QStringList& hideablePages();
    // Tab visibility and the active page from / to "Edit_Template".
    void readSettings(const IniFile& ini);
    void writeSettings(IniFile& ini) const;

private:
    int indexOf(const QString& id) const;
    QTabWidget* m_pages;
};

} // namespace cm
