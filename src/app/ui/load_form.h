#pragma once
// "Please wait..." while a file dropped on an editor loads. A worker thread
// reads the bytes and counts lines; the document is made on this thread.
#include <QDialog>
#include <QThread>
#include <atomic>

class QLabel;
class QTimer;

namespace cm {

class TCalamint_MainForm;

class TLoadForm : public QDialog {
    Q_OBJECT
public:
    TLoadForm(TCalamint_MainForm* mainForm, const QString& fileToLoad);
    ~TLoadForm() override;

    const QString FileToLoad;
    bool Finished = false;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Timer1Timer();

    TCalamint_MainForm* m_main;
    QLabel* m_progress;
    QTimer* m_timer;
    QThread* m_thread = nullptr;
    std::atomic<qint64> m_lines{0};
    std::atomic<bool> m_readDone{false};
    QByteArray m_bytes;
    bool m_readOk = false;
};

} // namespace cm
