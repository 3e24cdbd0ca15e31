/*
 * Shows the modal "Please Wait" window and runs a LongOperation behind it until the work ends. The
 * Cancel button, Esc and the close box all funnel into requestCancel(), which records the request
 * and emits cancelClicked(); runLongOperation() forwards that signal to the operation's cancel()
 * only when the run is cancellable. The window refuses to close until a cancel has been asked for
 * or the run is finishing, and runLongOperation() sets finishing_ itself through its friendship.
 */
#include "platform/longop/operation_form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cm {

OperationForm::OperationForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("OperationForm"));
    setWindowTitle(QStringLiteral("Please Wait"));
    setWindowModality(Qt::ApplicationModal);
    auto* text = new QLabel(QStringLiteral("There is currently an operation in progress. Since this may take a few "
                                           "minutes, please wait until it is finished or press Cancel to abort."),
                            this);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    cancelBtn_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    cancelBtn_->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(cancelBtn_, 0, Qt::AlignHCenter);
    setFixedWidth(300);
    connect(cancelBtn_, &QPushButton::clicked, this, &OperationForm::requestCancel);
}

// Without a cancellable run nothing listens to cancelClicked(), so only cancelRequested_ changes.
void OperationForm::requestCancel() {
    cancelRequested_ = true;
    emit cancelClicked();
}

// Esc would normally close the dialog; here it only asks to cancel, and the window stays up until
// the work ends.
void OperationForm::reject() {
    requestCancel();
} // Esc

void OperationForm::closeEvent(QCloseEvent* event) {
    // The user cannot close it before asking to cancel; then it only hides.
    if (finishing_ || cancelRequested_) {
        event->accept();
        return;
    }
    event->ignore();
}

LongOperation::Outcome runLongOperation(LongOperation& op, LongOperation::Work work, QWidget* parent,
                                        bool cancellable) {
    OperationForm form(parent);
    QEventLoop loop;
    // Connected before start() so the loop is already wired to quit on finished().
    QObject::connect(&op, &LongOperation::finished, &loop, &QEventLoop::quit);
    if (cancellable)
        QObject::connect(&form, &OperationForm::cancelClicked, &op, &LongOperation::cancel);
    // A run already active on op is left alone and reported as Failed without showing the window.
    if (!op.start(std::move(work)))
        return LongOperation::Outcome::Failed;
    form.show();
    // exec() is skipped when op no longer counts as running, so an empty loop cannot block
    // forever.
    if (op.isRunning())
        loop.exec();
    // From here on closeEvent() accepts, whatever cancelRequested_ is.
    form.finishing_ = true;
    form.hide();
    return op.outcome();
}

} // namespace cm
