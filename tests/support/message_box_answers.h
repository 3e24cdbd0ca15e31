/*
 * Polls every 10 ms for a visible QMessageBox among the top-level widgets, records its text and
 * clicks the button of the next queued answer. A box is rejected when the queue is empty or it
 * lacks that button. Polling from a timer lets it answer boxes opened by exec(), which block the
 * test's own code.
 */
#pragma once
// Answers the modal message boxes a test triggers, in order, and records
// their texts.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <deque>

namespace cm::test {

class MessageBoxAnswers : public QObject {
public:
    explicit MessageBoxAnswers(std::deque<QMessageBox::StandardButton> answers) : m_answers(std::move(answers)) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }

    QStringList texts;
    bool exhausted() const { return m_answers.empty(); }

private:
    void poll() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible())
                continue;
            texts << box->text();
            if (m_answers.empty()) {
                box->reject();
            } else {
                QAbstractButton* button = box->button(m_answers.front());
                m_answers.pop_front();
                if (button)
                    button->click();
                else
                    box->reject();
            }
            // Only one box is handled per tick; a box opened next is answered on a later tick.
            return;
        }
    }

    std::deque<QMessageBox::StandardButton> m_answers;
    QTimer m_timer;
};

} // namespace cm::test
