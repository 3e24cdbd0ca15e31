#pragma once
// "Quick Open": type a file name; a bare name is taken from the current folder.
#include <QDialog>

class QLineEdit;

namespace cm {

class TQuickOpenForm : public QDialog {
    Q_OBJECT
public:
    explicit TQuickOpenForm(QWidget* parent, std::function<QString()> browse);

    QLineEdit* FName = nullptr;
    // The name to open: a bare name gets the current folder in front.
    QString fileToOpen() const;

private:
    std::function<QString()> m_browse;
};

} // namespace cm
