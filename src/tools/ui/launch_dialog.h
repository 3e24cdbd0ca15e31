#pragma once
// "Execute DOS Command and Capture Output" (records in "DOSApps.dat") and
// "Launch Windows or DOS application" ("Apps.dat"): a command, a working
// folder, (for applications) parameters and a few options, remembered per
// command when "&Record settings" is checked.
#include "tools/core/tool_records.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace cm {

class IniFile;

class LaunchDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Console, Application };

    LaunchDialog(Kind kind, IniFile& settings, const QString& recordsPath, QWidget* parent = nullptr);

    QString command() const;
    QString workingDir() const;
    QString parameters() const;
    bool minimizeEditor() const;
    bool saveIfChanged() const;
    bool showEnd() const;
    bool beepWhenDone() const;

    // "OK": records the settings when asked.
    void accept() override;

protected:
    void done(int result) override;

private:
    void commandChanged(const QString& text);
    void applyRecord(int index);
    void browseCommand();
    void browseFolder();
    QStringList currentRecord() const;
    QString flags() const;

    Kind m_kind;
    IniFile& m_settings;
    QString m_path;
    RecordFile m_records;
    QComboBox* m_command;
    QComboBox* m_dir;
    QComboBox* m_params = nullptr;
    QCheckBox* m_minimize;
    QCheckBox* m_save;
    QCheckBox* m_showEnd = nullptr;
    QCheckBox* m_beep = nullptr;
    QCheckBox* m_record;
    QPushButton* m_ok;
};

} // namespace cm
