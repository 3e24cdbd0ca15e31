/*
 * Keeps one instance per user over a QLocalSocket. The socket name comes from a private runtime or
 * temp folder. A later process calls handOver: it connects, checks the peer's uid, writes the
 * encoded names and disconnects. The running process calls listen. acceptConnection refuses other
 * users and any connection past the limit. receive buffers each accepted socket under a size cap
 * and a timer, decodes on disconnect, and emits either the names or a refusal reason. The peer uid
 * lookup is a function-local static that tests can replace.
 */
#include "platform/desktop/single_instance.h"

#include "platform/desktop/handover_message.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>

namespace cm {

namespace {
// SO_PEERCRED reports the connected peer's credentials. A failed call or an unexpected size gives
// nullopt, which peerIsUs treats as a different user.
std::optional<uid_t> systemPeerUid(qintptr fd) {
    struct ucred cred {};
    socklen_t size = sizeof cred;
    if (::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || size != sizeof cred)
        return std::nullopt;
    return cred.uid;
}

SingleInstance::PeerUid& peerUidFn() {
    // Initialised on first use and shared by every SingleInstance in the process.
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
    // An empty function restores the system lookup.
    peerUidFn() = peerUid ? std::move(peerUid) : PeerUid(systemPeerUid);
}

bool SingleInstance::isPrivateFolder(const QString& folder) {
    struct stat st;
    // lstat does not follow links, so a symlink fails the S_ISDIR test. The mode must be exactly
    // 0700, so 0750 is refused.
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
    // The peer is verified before anything is written to it.
    if (!socket.waitForConnected(timeoutMs) || !peerIsUs(socket))
        return false;
    socket.write(encodeHandOver(fileNames));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    // Waiting is skipped when the socket is already unconnected.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

bool SingleInstance::listen() {
    if (m_name.isEmpty())
        return false;
    if (!m_server) {
        m_server = new QLocalServer(this);
        // UserAccessOption limits the socket file's permissions to the user.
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
    // Every pending connection is drained in one call. Refused sockets are aborted, deleted later
    // and reported.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        const char* refusal = !peerIsUs(*socket)                 ? "from another user"
                              : m_connections >= kMaxConnections ? "too many at once"
                                                                 : nullptr;
        if (refusal) {
            socket->abort();
            socket->deleteLater();
            emit messageRejected(QStringLiteral("hand-over refused: ") + QLatin1String(refusal));
            continue;
        }
        receive(socket);
    }
}

void SingleInstance::receive(QLocalSocket* socket) {
    // The count rises here and falls only in the disconnected handler, which kMaxConnections is
    // checked against.
    ++m_connections;
    struct State {
        QByteArray buffer;
        const char* refusal = nullptr; // set: whatever came is dropped
    };
    // Shared ownership keeps the buffer and the refusal alive for every lambda that holds it.
    auto state = std::make_shared<State>();
    auto refuse = [socket, state](const char* why) {
        state->refusal = why;
        state->buffer.clear();
        socket->abort();
    };
    // Parented to the socket, the timer is deleted along with it.
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, socket, [refuse] { refuse("timed out"); });
    timer->start(m_receiveTimeoutMs);
    connect(socket, &QLocalSocket::readyRead, socket, [socket, state, refuse] {
        if (state->refusal)
            return;
        // Reading at most up to one byte past the limit lets the buffer exceed kHandOverMaxBytes
        // by exactly one. That is enough to detect an oversized message without storing it.
        state->buffer += socket->read(kHandOverMaxBytes + 1 - state->buffer.size());
        if (state->buffer.size() > kHandOverMaxBytes)
            refuse("message too long");
    });
    connect(
        socket, &QLocalSocket::disconnected, this,
        [this, socket, state] {
            --m_connections;
            // Bytes that arrived just before the disconnect are collected under the same cap.
            if (!state->refusal && state->buffer.size() <= kHandOverMaxBytes)
                state->buffer += socket->read(kHandOverMaxBytes + 1 - state->buffer.size());
            socket->deleteLater();
            QString error = state->refusal ? QLatin1String(state->refusal) : QString();
            const std::optional<QStringList> names =
                state->refusal ? std::nullopt : decodeHandOver(state->buffer, &error);
            if (names)
                emit fileNamesReceived(*names);
            else
                emit messageRejected(QStringLiteral("hand-over refused: ") + error);
        },
        Qt::SingleShotConnection);
}

} // namespace cm
