#include "platform/desktop/single_instance.h"

#include "platform/desktop/handover_message.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cm {

namespace {
std::optional<uid_t> systemPeerUid(qintptr fd) {
    struct ucred cred {};
    socklen_t size = sizeof cred;
    if (::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || size != sizeof cred)
        return std::nullopt;
    return cred.uid;
}

SingleInstance::PeerUid& peerUidFn() {
    static SingleInstance::PeerUid fn = systemPeerUid;
    return fn;
}

bool peerIsUs(QLocalSocket& socket) {
    const std::optional<uid_t> uid = peerUidFn()(socket.socketDescriptor());
    return uid && *uid == ::getuid();
}
} // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), m_name(name.isEmpty() ? defaultName() : std::move(name)) {}

SingleInstance::~SingleInstance() = default;

void SingleInstance::setPeerUidForTesting(PeerUid peerUid) {
    peerUidFn() = peerUid ? std::move(peerUid) : PeerUid(systemPeerUid);
}

bool SingleInstance::isPrivateFolder(const QString& folder) {
    struct stat st;
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 0777) == 0700;
}

QString SingleInstance::defaultName() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return QDir(runtime).filePath(QStringLiteral("calamint.sock"));
    // The temp folder is shared: another user may have made our name first.
    const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("calamint-%1").arg(::getuid()));
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    if (!isPrivateFolder(folder))
        return {};
    return QDir(folder).filePath(QStringLiteral("calamint.sock"));
}

bool SingleInstance::handOver(const QStringList& fileNames, int timeoutMs) const {
    if (m_name.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs) || !peerIsUs(socket))
        return false;
    socket.write(encodeHandOver(fileNames));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

bool SingleInstance::listen() {
    if (m_name.isEmpty())
        return false;
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    }
    if (m_server->listen(m_name))
        return true;
    // Nobody answered before we got here, so whatever holds the name is stale.
    QLocalServer::removeServer(m_name);
    return m_server->listen(m_name);
}

void SingleInstance::acceptConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (!peerIsUs(*socket)) {
            socket->abort();
            socket->deleteLater();
            emit messageRejected(QStringLiteral("hand-over from another user refused"));
            continue;
        }
        receive(socket);
    }
}

void SingleInstance::receive(QLocalSocket* socket) {
    auto buffer = std::make_shared<QByteArray>();
    auto tooLong = std::make_shared<bool>(false);
    connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer, tooLong] {
        *buffer += socket->readAll();
        if (buffer->size() > kHandOverMaxBytes) {
            *tooLong = true;
            buffer->clear();
            socket->abort();
        }
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer, tooLong] {
        if (!*tooLong)
            *buffer += socket->readAll();
        socket->deleteLater();
        QString error;
        const std::optional<QStringList> names =
            *tooLong ? std::nullopt : decodeHandOver(*buffer, &error);
        if (names)
            emit fileNamesReceived(*names);
        else
            emit messageRejected(QStringLiteral("hand-over refused: ") +
                                 (*tooLong ? QStringLiteral("message too long") : error));
    });
}

} // namespace cm
