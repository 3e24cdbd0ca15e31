#pragma once
// "Auto Correct": the engine's options (written at OK) and its list of
// pairs, which Add, Edit and Delete change at once.
#include "language/core/auto_correct.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace cm {

class AutoCorrectPage : public QWidget {
    Q_OBJECT
public:
    // engine: the live engine; null gives the page one of its own.
    explicit AutoCorrectPage(AutoCorrectEngine* engine, QWidget* parent = nullptr);

    AutoCorrectEngine& engine() { return *m_engine; }
    // OK: the options go to the engine.
    void apply();

    QCheckBox* chkEnabled;
    QCheckBox* chkIgnoreCase;
    QCheckBox* chkMaintainCase;
    QCheckBox* chkBeepOnAutoCorrect;
    QCheckBox* chkAutoCorrectOnMouseDown;
    QTreeWidget* lbxItems;
    QPushButton* btnAdd;
    QPushButton* btnDelete;
    QPushButton* EditBtn;

private:
    void refill(int select = -1);
    void updateButtons();
    void add();
    void edit();
    void remove();
    // False (after saying why) when the pair cannot be stored.
    bool acceptable(const AutoCorrectItem& item);

    std::unique_ptr<AutoCorrectEngine> m_own;
    AutoCorrectEngine* m_engine;
};

} // namespace cm
