#pragma once
// The "Templates" dialog (edit a slot's name and text) and the "Insert
// Template" dialog (pick a slot).
#include "workspace/core/templates.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace cm {

class TemplateForm : public QDialog {
    Q_OBJECT
public:
    explicit TemplateForm(const TemplateStore& store, QWidget* parent = nullptr);

    QComboBox* Templ;
    QLineEdit* TName;
    QPlainTextEdit* TText;
    QPushButton* SaveBtn;
    QPushButton* ClearBtn;
    QPushButton* CloseBtn;

private:
    void TemplChange();
    void SaveBtnClick();

    const TemplateStore& m_store;
};

class InsTempForm : public QDialog {
    Q_OBJECT
public:
    // insert is called with a slot on a double-click (the dialog stays open).
    InsTempForm(const TemplateStore& store, std::function<void(int)> insert, QWidget* parent = nullptr);
    int selectedSlot() const;

    QListWidget* T;
};

} // namespace cm
