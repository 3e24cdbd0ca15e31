#pragma once
// "Goto Line" and "Select Range": small modal dialogs over a text editor.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cm {

class Editor;

class TGotoLineForm : public QDialog {
    Q_OBJECT
public:
    TGotoLineForm(Editor& editor, QWidget* parent = nullptr);
    // OK: checks the edits, then moves the caret (or extends the selection);
    // the dialog stays open. False, with the message shown, when rejected.
    bool OKBtnClick();

    QLabel* LLine;
    QLabel* CLine;
    QLineEdit* Line;
    QLineEdit* Column;
    QCheckBox* ExtendSelection;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

signals:
    // "&Help": the help page of a topic (no help viewer is wired yet).
    void helpRequested(const QString& topic);

private:
    void updateOk();
    Editor& m_editor;
};

class TSelectRangeForm : public QDialog {
    Q_OBJECT
public:
    TSelectRangeForm(Editor& editor, QWidget* parent = nullptr);
    // OK: selects and closes; false, with the message shown, on bad numbers.
    bool OKBtnClick();

    QLineEdit* Edit1;  // start line
    QLineEdit* Edit2;  // start column
    QLineEdit* Line;   // end line
    QLineEdit* Column; // end column
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

signals:
    // "&Help": the help page of a topic (no help viewer is wired yet).
    void helpRequested(const QString& topic);

private:
    void updateOk();
    Editor& m_editor;
};

} // namespace cm
