#pragma once
// The "Please Wait" window shown while a long operation runs, and the one
// call that runs a LongOperation behind it.
#include "platform/longop/long_operation.h"

#include <QDialog>

class QPushButton;

namespace cm {

class OperationForm : public QDialog {
    Q_OBJECT
public:
    explicit OperationForm(QWidget* parent = nullptr);

    // Some commands cannot stop half-way; their Cancel does nothing.
    void setCancelHonoured(bool honoured) { cancelHonoured_ = honoured; }
    bool cancelRequested() const { return cancelRequested_; }
    void resetCancel() { cancelRequested_ = false; }

signals:
    void cancelClicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void requestCancel();

    QPushButton* cancelBtn_;
    bool cancelRequested_ = false;
    bool cancelHonoured_ = true;
    bool finishing_ = false;
    friend LongOperation::Outcome runLongOperation(LongOperation&, LongOperation::Work, QWidget*, bool);
};

// Runs work on op while an application-modal "Please Wait" window is shown;
// returns when the work has ended (finished, cancelled or failed). Signals
// of op (progress, batches) are delivered meanwhile. With cancellable
// false the window's Cancel button has no effect.
LongOperation::Outcome runLongOperation(LongOperation& op, LongOperation::Work work, QWidget* parent = nullptr,
                                        bool cancellable = true);

} // namespace cm
