/*
 * Implements the wait dialog that reads a file on a LongOperation worker while a 50 ms timer shows
 * the line count so far. The read starts on the first show. When it finishes, readDone hands the
 * bytes, or null on failure, to the callback and then closes the dialog. Until Finished is set,
 * Escape and window closing are refused.
 */
#include "app/ui/load_form.h"

#include "platform/files/regular_file.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

namespace cm {

TLoadForm::TLoadForm(QWidget* parent, const QString& fileToLoad, Loaded loaded)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), FileToLoad(fileToLoad), m_loaded(std::move(loaded)) {
    setObjectName(QStringLiteral("LoadForm"));
    setWindowTitle(tr("Wait"));
    setModal(true);
    setCursor(Qt::WaitCursor);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(new QLabel(tr("Please wait..."), frame));
    layout->addWidget(new QLabel(tr("Lines loaded so far:"), frame));
    m_progress = new QLabel(QStringLiteral("0"), frame);
    m_progress->setObjectName(QStringLiteral("lblProgress"));
    layout->addWidget(m_progress);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, &TLoadForm::Timer1Timer);
    // With this as receiver, readDone runs in the dialog's thread, where the callback may create
    // windows.
    connect(&m_read, &LongOperation::finished, this, &TLoadForm::readDone);
}

// The operation's destructor waits for a read still running.
TLoadForm::~TLoadForm() = default;

void TLoadForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events can repeat, and the flag keeps the read from starting twice.
    if (m_started)
        return;
    m_started = true;
    m_timer->start();
    // The worker only reads bytes: windows are made on this thread.
    m_read.start([this](LongOperation&) {
        m_readOk = readRegularFile(FileToLoad, &m_bytes) == ReadStatus::Ok;
        // Counts newline bytes, so a last line with no trailing newline is not counted. The count
        // is atomic because the timer reads it on the other thread.
        m_lines = m_bytes.count('\n');
    });
}

void TLoadForm::Timer1Timer() {
    m_progress->setText(QLocale().toString(m_lines.load()));
}

void TLoadForm::readDone() {
    m_timer->stop();
    Timer1Timer();
    if (m_loaded)
        m_loaded(FileToLoad, m_readOk ? &m_bytes : nullptr);
    // Must be set before close(), or closeEvent would ignore the close.
    Finished = true;
    close();
}

void TLoadForm::reject() {
    if (Finished)
        QDialog::reject();
}

void TLoadForm::closeEvent(QCloseEvent* event) {
    if (!Finished) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
    // Ends exec() with Accepted.
    done(QDialog::Accepted);
}

} // namespace cm
