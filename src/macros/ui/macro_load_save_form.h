#pragma once
// "Macro For File Load/Save": the macro files played after a file is loaded
// and before it is saved, and how many times each runs.
#include "macros/core/macro_settings.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace cm {

class MacroLoadSaveForm : public QDialog {
    Q_OBJECT
public:
    explicit MacroLoadSaveForm(const MacroSettings& settings, QWidget* parent = nullptr);
    // The settings with the four values of the form.
    MacroSettings settings() const;

    QLineEdit* On_Load;
    QLineEdit* On_Save;
    QSpinBox* On_Load_Run;
    QSpinBox* On_Save_Run;
    QPushButton* Button1;
    QPushButton* Button2;

private:
    MacroSettings m_settings;
};

} // namespace cm
