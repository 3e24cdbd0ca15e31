#pragma once
// "Please wait..." while a file dropped on an editor loads. The read runs on
// a cm::LongOperation and counts lines; the document is made on this thread.
#include "platform/longop/long_operation.h"

#include <QDialog>
#include <atomic>
#include <functional>

class QLabel;
class QTimer;

namespace cm {

class TLoadForm : public QDialog {
    Q_OBJECT
public:
    // Gets the file's bytes, or null when they could not be read.
    using Loaded = std::function<void(const QString& fileName, const QByteArray* bytes)>;
    TLoadForm(QWidget* parent, const QString& fileToLoad, Loaded loaded);
    ~TLoadForm() override;

    const QString FileToLoad;
    bool Finished = false;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Timer1Timer();
    void readDone();

    Loaded m_loaded;
    QLabel* m_progress;
    QTimer* m_timer;
    LongOperation m_read;
    std::atomic<qint64> m_lines{0};
    QByteArray m_bytes;
    bool m_readOk = false;
    bool m_started = false;
};

} // namespace cm
