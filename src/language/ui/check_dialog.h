#pragma once
// The "Spell Check" dialog of the Hunspell check: the unknown word in an
// edit box above the speller's suggestions.
#include "language/core/check_all_text.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace cm {

class SpellCheckDialog : public QDialog, public CheckAllTextDriver {
    Q_OBJECT
public:
    explicit SpellCheckDialog(QWidget* parent = nullptr);

    void run(CheckAllTextSession& session) override;

    QLineEdit* WordEdit;
    QListWidget* SuggestionList;
    QPushButton* IgnoreBtn;
    QPushButton* ChangeBtn;
    QPushButton* CancelBtn;

private:
    void follow(bool hasWord);

    CheckAllTextSession* m_session = nullptr;
};

} // namespace cm
