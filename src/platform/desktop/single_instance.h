#pragma once
// One running instance per user: a later process hands its file name to the
// running one over a local socket that only the same user can reach.
#include <QObject>
#include <QString>

class QLocalServer;

namespace cm {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: socket name; empty means the per-user default.
    explicit SingleInstance(QString name = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString defaultName();

    // Sends fileName (may be empty: just raise) to a running instance.
    // False when none answers.
    bool handOver(const QString& fileName, int timeoutMs = 2000) const;

    // Becomes the running instance. A socket left by a crashed instance is
    // replaced. False when listening fails.
    bool listen();

signals:
    void fileNameReceived(const QString& fileName);

private:
    void acceptConnection();

    QString m_name;
    QLocalServer* m_server = nullptr;
};

} // namespace cm
