/*
 * Holds feature pages in a tab widget inside a dock. Tabs are ordered by kOrder, and tab
 * visibility plus the active page are saved in the Edit_Template section. Each page is wrapped in
 * a sheet widget named by its id, so lookups by id compare sheet names, not the page's own name.
 */
#include "app/ui/side_panel.h"

#include "platform/storage/ini_file.h"

#include <QHBoxLayout>
#include <QTabWidget>

namespace cm {

namespace {
const QString kSection = QStringLiteral("Edit_Template");
const QString kActivePage = QStringLiteral("Options_ActivePage");
// This list sets the designed tab order; any id not listed ranks after all of them.
const QStringList kOrder = {QStringLiteral("Sheet1"), QStringLiteral("ProjectSheet"), QStringLiteral("FavoritesSheet"),
                            QStringLiteral("OpenedFilesSheet")};

QString tabVisibleKey(const QString& id) {
    return id + QStringLiteral("_TabVisible");
}
} // namespace

SidePanel::SidePanel(QWidget* parent) : QDockWidget(tr("Options"), parent), m_pages(new QTabWidget(this)) {
    setObjectName(QStringLiteral("FileListWin"));
    m_pages->setObjectName(QStringLiteral("Options"));
    m_pages->setDocumentMode(true);
    m_pages->setUsesScrollButtons(true);
    setWidget(m_pages);
}

const QStringList& SidePanel::hideablePages() {
    // Every listed page except the first, so the first tab's visibility is never read or written.
    static const QStringList pages = kOrder.mid(1);
    return pages;
}

// A linear search over sheet names that returns -1 when no tab has that id.
int SidePanel::indexOf(const QString& id) const {
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->widget(i)->objectName() == id)
            return i;
    return -1;
}

QWidget* SidePanel::page(const QString& id) const {
    const int index = indexOf(id);
    return index < 0 ? nullptr : m_pages->widget(index);
}

void SidePanel::addPage(const QString& id, const QString& title, QWidget* page) {
    // The page keeps its own name (a list, a panel); the tab is found by id.
    auto* sheet = new QWidget;
    sheet->setObjectName(id);
    page->setParent(sheet);
    page->show();
    sheet->setLayout(new QHBoxLayout);
    sheet->layout()->setContentsMargins(0, 0, 0, 0);
    sheet->layout()->addWidget(page);

    // For example, ProjectSheet ranks 1, and an unknown id ranks 4, the list's size.
    const qsizetype rank = kOrder.indexOf(id) < 0 ? kOrder.size() : kOrder.indexOf(id);
    int at = 0;
    // Skips every tab ranked at or below the new one, so tabs of equal rank, such as two unknown
    // ids, keep the order they were added in. For example, adding FavoritesSheet (rank 2) to tabs
    // Sheet1 and OpenedFilesSheet stops at index 1.
    while (at < m_pages->count()) {
        const qsizetype other = kOrder.indexOf(m_pages->widget(at)->objectName());
        if ((other < 0 ? kOrder.size() : other) > rank)
            break;
        ++at;
    }
    m_pages->insertTab(at, sheet, title);
}

bool SidePanel::isTabShown(const QString& id) const {
    const int index = indexOf(id);
    return index >= 0 && m_pages->isTabVisible(index);
}

void SidePanel::setTabShown(const QString& id, bool shown) {
    const int index = indexOf(id);
    if (index >= 0)
        m_pages->setTabVisible(index, shown);
}

void SidePanel::readSettings(const IniFile& ini) {
    for (const QString& id : hideablePages())
        setTabShown(id, ini.readBool(kSection, tabVisibleKey(id), true));
    const int active = indexOf(ini.readString(kSection, kActivePage));
    // Falls back to the first tab when the saved page is absent or its tab is hidden.
    m_pages->setCurrentIndex(active >= 0 && m_pages->isTabVisible(active) ? active : 0);
}

void SidePanel::writeSettings(IniFile& ini) const {
    for (const QString& id : hideablePages())
        if (indexOf(id) >= 0)
            ini.writeBool(kSection, tabVisibleKey(id), isTabShown(id));
    if (QWidget* current = m_pages->currentWidget())
        ini.writeString(kSection, kActivePage, current->objectName());
}

} // namespace cm
