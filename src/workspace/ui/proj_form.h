#pragma once
// "Project Files/Settings": the project directory and the groups of files.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace cm {

class FeatureHost;
class Project;

class ProjForm : public QDialog {
    Q_OBJECT
public:
    ProjForm(Project& project, FeatureHost& host, QWidget* parent = nullptr);

    QComboBox* Groups;
    QLineEdit* PDir;
    QPushButton* BrowseBtn;
    QPushButton* NewBtn;
    QPushButton* DeleteBtn;
    QPushButton* EditBtn;
    QListWidget* FList;
    QPushButton* ActiveBtn;
    QPushButton* AllBtn;
    QPushButton* RemoveBtn;
    QPushButton* OpenBtn;
    QPushButton* CloseBtn;
    QLabel* Sel;

    // The steps behind the buttons, with the name already asked for.
    void newGroup(const QString& name);
    void editGroup(const QString& name);
    void addFiles(const QStringList& files);
    void removeSelected();

private:
    void GroupsChange();
    void writeGroupFiles();
    QStringList listed() const;
    void badName();

    Project& m_project;
    FeatureHost& m_host;
};

} // namespace cm
