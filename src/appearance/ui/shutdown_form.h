#pragma once
// "Exit Windows": how the session should end.
#include "appearance/core/session_end.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;

namespace cm {

class TShutDownForm : public QDialog {
    Q_OBJECT
public:
    explicit TShutDownForm(QWidget* parent = nullptr);
    SessionEnd choice() const;

    QGroupBox* EW;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    QButtonGroup* m_choices;
};

} // namespace cm
