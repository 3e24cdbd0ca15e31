#pragma once
// "About Calamint": the program, its version and the machine's memory.
#include <QDialog>

namespace cm {

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);
};

} // namespace cm
