/*
 * Declares one dialog class for both kinds. Its accessors read the chosen tool's fields after
 * exec, and its members keep the widget pointers, the loaded records and the grid row counter used
 * while building.
 */
#pragma once
// "Configure Windows Tools" (edits the named tools of "Tools.dat") and
// "Launch Windows Tool" (picks one to start; never writes the file).
#include "tools/core/tool_records.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QPushButton;

namespace cm {

class ToolsDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Configure, Launch };
    ToolsDialog(Kind kind, const QString& recordsPath, QWidget* parent = nullptr);

    QString command() const;
    QString workingDir() const;
    QString parameters() const;
    bool minimizeEditor() const;
    bool saveIfChanged() const;

    void addOrChange();
    void deleteTool();

protected:
    void done(int result) override;

private:
    void applyTool(const QString& name);
    void updateButtons();
    QComboBox* addCombo(const char* name, const QString& caption, bool editable);
    void addBrowseButton(const char* name, const std::function<void()>& browse);

    Kind m_kind;
    QString m_path;
    RecordFile m_records;
    QGridLayout* m_grid;
    // Next free grid row: addCombo fills it and advances, and addBrowseButton uses the row before
    // it.
    int m_row = 0;
    QComboBox* m_tools;
    QComboBox* m_command;
    QComboBox* m_dir;
    QComboBox* m_params;
    QCheckBox* m_minimize;
    QCheckBox* m_save;
    // Both stay null in Launch mode, which updateButtons checks before using them.
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
};

} // namespace cm
