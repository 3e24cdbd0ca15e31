#pragma once
// One running instance per user: a later process hands its file names to the
// running one over a local socket in a folder only the user can reach; both
// sides check that the other runs as the same user before anything is sent
// or accepted.
#include <QObject>
#include <QString>
#include <QStringList>

#include <sys/types.h>
#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace cm {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: socket path; empty means the per-user default.
    explicit SingleInstance(QString name = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // $XDG_RUNTIME_DIR/calamint.sock, else calamint.sock in a private
    // "calamint-<uid>" folder of the temp folder. Empty when no folder passes
    // the checks (a directory, not a link, ours, mode 0700): then there is
    // no single-instance mode.
    static QString defaultName();
    // The checks defaultName() applies to a socket folder.
    static bool isPrivateFolder(const QString& folder);

    // Sends the names (may be none: just raise) to a running instance of
    // the same user. False when none answers or it cannot be verified.
    bool handOver(const QStringList& fileNames, int timeoutMs = 2000) const;

    // Becomes the running instance. A socket left by a crashed instance is
    // replaced. False when listening fails.
    bool listen();

    // A sender gets this long to send its whole message and close; more
    // than this many at once are refused. Neither a silent nor a flooding
    // sender holds the running instance.
    static constexpr int kReceiveTimeoutMs = 5000;
    static constexpr int kMaxConnections = 16;
    void setReceiveTimeout(int ms) { m_receiveTimeoutMs = ms; }

    // The user id of a connected socket's peer; replaceable for tests.
    using PeerUid = std::function<std::optional<uid_t>(qintptr socketDescriptor)>;
    static void setPeerUidForTesting(PeerUid peerUid);

signals:
    void fileNamesReceived(const QStringList& fileNames);
    // A connection or message was refused; nothing was opened.
    void messageRejected(const QString& reason);

private:
    void acceptConnection();
    void receive(QLocalSocket* socket);

    QString m_name;
    QLocalServer* m_server = nullptr;
    int m_receiveTimeoutMs = kReceiveTimeoutMs;
    int m_connections = 0;
};

} // namespace cm
