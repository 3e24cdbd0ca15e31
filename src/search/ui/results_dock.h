#pragma once
// The Results window "ResultsWin": the list "ResultsList" that find and
// replace in files and console capture append to, its pop-up menu and the
// "SearchPanel" strip shown while a run goes. A double-click on a line that
// names a file and a line opens the file there.
#include "platform/shell/results_output.h"

#include <QDockWidget>

class QLabel;
class QTableView;
class QMenu;

namespace cm {

class FeatureHost;
class ResultsModel;

class ResultsDock : public QDockWidget, public ResultsOutput {
    Q_OBJECT
public:
    ResultsDock(FeatureHost& host, QWidget* parent = nullptr);

    void clear() override;
    void append(const QStringList& lines) override;
    void reveal() override;

    QStringList lines() const;
    // "&Copy To Clipboard": all lines, CR LF between them; nothing when empty.
    void copyToClipboard();
    // The double-click rule on one line of the list.
    void openLine(int row);
    // Scrolls so that a run's first line is at the top.
    void showFromLine(int row);
    // The strip above the list: hidden when text is empty.
    void setStatus(const QString& text);
    QTableView* list() const { return m_list; }

private:
    void showMenu(const QPoint& pos);

    FeatureHost& m_host;
    ResultsModel* m_model;
    QTableView* m_list;
    QLabel* m_status;
    QMenu* m_menu;
};

} // namespace cm
