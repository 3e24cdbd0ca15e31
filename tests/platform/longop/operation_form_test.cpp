/*
 * Drives runLongOperation, which shows a modal OperationForm while a LongOperation runs. A polling
 * timer finds the visible form and presses its Cancel button. One test checks the dialog's title
 * and modality and that cancelling stops the worker. The other checks that with cancelling turned
 * off the click is ignored and the run completes with its batch.
 */
#include "platform/longop/operation_form.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <atomic>

using cm::LongOperation;

namespace {
cm::OperationForm* visibleForm() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<cm::OperationForm*>(w); f && f->isVisible())
            return f;
    return nullptr;
}
} // namespace

TEST(OperationForm, ShowsModalWhileRunningAndCancelStopsTheWork) {
    LongOperation op;
    bool sawModal = false;
    QTimer poll;
    poll.setInterval(5);
    // The timer fires while runLongOperation is still in progress, so that call keeps the event
    // loop running while it waits.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* f = visibleForm()) {
            sawModal = f->windowTitle() == "Please Wait" && f->isModal() && f->windowModality() == Qt::ApplicationModal;
            f->findChild<QPushButton*>("CancelBtn")->click();
        }
    });
    poll.start();
    auto outcome = cm::runLongOperation(op, [](LongOperation& o) {
        while (!o.isCancelled())
            std::this_thread::yield();
    });
    poll.stop();
    EXPECT_EQ(outcome, LongOperation::Outcome::Cancelled);
    EXPECT_TRUE(sawModal);
    // The form is hidden again once runLongOperation returns.
    EXPECT_EQ(visibleForm(), nullptr);
}

TEST(OperationForm, UncancellableRunIgnoresCancelAndFinishes) {
    LongOperation op;
    std::atomic<bool> clicked{false};
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* f = visibleForm()) {
            f->findChild<QPushButton*>("CancelBtn")->click();
            clicked = true;
        }
    });
    poll.start();
    QList<int> got;
    QObject::connect(&op, &LongOperation::batchReady, [&](const QVariant& v) { got << v.toInt(); });
    auto outcome = cm::runLongOperation(
        op,
        [&](LongOperation& o) {
            // Waiting for the click ensures Cancel was pressed before the work ends.
            while (!clicked)
                std::this_thread::yield();
            o.deliver(7);
        },
        nullptr, false);
    EXPECT_EQ(outcome, LongOperation::Outcome::Finished);
    EXPECT_EQ(got, QList<int>{7});
}
