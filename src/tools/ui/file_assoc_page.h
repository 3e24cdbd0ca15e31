#pragma once
// The "File Associations" page of the preferences: makes this program the
// user's default for chosen extensions and restores what they had before.
#include "tools/core/reg_files.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace cm {

class FileAssociationsPage : public QWidget {
    Q_OBJECT
public:
    // extensions: the highlighters' extensions offered in the combo box;
    // registry: Registry.ini, where what the extensions had is recorded.
    FileAssociationsPage(const QStringList& extensions, const QString& program, const XdgFolders& folders,
                         IniFile& registry, QWidget* parent = nullptr);

    QListWidget* lstAsso;
    QComboBox* cboExts;
    QLineEdit* edtExtDesc;
    QPushButton* btnAddExt;
    QPushButton* btnDelExt;
    QPushButton* btnRestoreAllExts;
    QPushButton* btnRegAll;

    void addExtension();
    void registerAll();
    void deleteSelected();
    void restoreAll();

private:
    void refreshList();
    void entryClicked();
    void extensionLeft();
    void report(const QStringList& errors);

    QString m_program;
    RegFiles m_files;
    int m_lastRow = -1;
};

} // namespace cm
