#pragma once
// "Confirm replace": asked once per occurrence of a replace run.
#include "platform/editor/search_engine.h"

#include <QDialog>

class QLabel;

namespace cm {

class TConfirmReplaceDialog : public QDialog {
    Q_OBJECT
public:
    enum Result { No = QDialog::Rejected + 10, Yes, YesToAll };

    explicit TConfirmReplaceDialog(QWidget* parent = nullptr);
    void setQuestion(const QString& searchText);
    QString question() const;
    // Shows the dialog and maps its answer; Esc and closing the window cancel.
    ReplaceAction ask();

private:
    QLabel* m_confirmation;
};

} // namespace cm
