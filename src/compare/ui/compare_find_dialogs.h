/*
 * Declares the options that the compare window's search passes around, the find/replace dialog
 * that fills them in, and the prompt that asks about each replacement.
 */
#pragma once
// The compare window's own find dialog and replace prompt.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QLabel;

namespace cm {

// Shared between the dialog and its caller; IgnoreCase is the inverse of the dialog's Case
// Sensitive box.
struct TCompareFindOptions {
    QString FindText;
    QString ReplaceWith;
    bool Forwards = true;
    bool IgnoreCase = true;
    bool WholeWordsOnly = false;
    bool PromptOnReplace = true;
    bool ReplaceAllChosen = false;
};

class CompareFindDialog : public QDialog {
    Q_OBJECT
public:
    CompareFindDialog(QWidget* parent, bool replace, const TCompareFindOptions& options);
    // Fills the options from the dialog after it was accepted.
    void apply(TCompareFindOptions* options) const;
    bool replaceAllChosen() const { return replaceAll_; }

private:
    QLineEdit* findEdit_;
    QLineEdit* replaceEdit_;
    QCheckBox* caseBox_;
    QCheckBox* wholeBox_;
    QCheckBox* promptBox_;
    QRadioButton* forwardsBtn_;
    QPushButton* okBtn_;
    QPushButton* allBtn_;
    bool replace_;
    bool replaceAll_ = false;
};

class ReplacePromptDialog : public QDialog {
    Q_OBJECT
public:
    enum Answer { Replace, Skip, All, Cancel };
    ReplacePromptDialog(QWidget* parent, const QString& find, const QString& with, bool allChosen);
    Answer answer() const { return answer_; }

private:
    // Starts as Cancel, so any close that does not come from OK, Skip or All reports Cancel.
    Answer answer_ = Cancel;
};

} // namespace cm
