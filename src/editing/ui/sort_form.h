#pragma once
// "Advanced Sort/Options": edits the sort options and sorts at once.
#include "editing/core/sort_settings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cm {

class TSortForm : public QDialog {
    Q_OBJECT
public:
    // Opens with the given options (the current ones).
    explicit TSortForm(const SortSettings& settings, QWidget* parent = nullptr);
    SortSettings settings() const;

    QRadioButton* Ascending;
    QRadioButton* Descending;
    QCheckBox* IgnoreCase;
    QCheckBox* IgnoreBlanks;
    QCheckBox* TreatNumeric;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QPushButton* SortBtn;
    QPushButton* CancelBtn;
};

} // namespace cm
