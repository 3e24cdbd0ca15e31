/*
 * Tests the single-instance hand-over. A listening SingleInstance on a local socket receives file
 * names that another process sends with handOver, and emits them through fileNamesReceived.
 * Messages are built by encodeHandOver and checked by decodeHandOver; input that is bad or comes
 * from another user is refused through messageRejected with a reason. Cross-process cases run the
 * probe program as server and sender. The rest run both ends in one process, under a
 * QCoreApplication whose event loop the signal spies and waits drive.
 */
#include "platform/desktop/single_instance.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/desktop/handover_message.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <memory>
#include <vector>

TEST(SingleInstance, HandsTheNameToARunningProcess) {
    QTemporaryDir dir;
    const QString name = dir.filePath("probe.sock");
    QProcess server;
    // The serving probe prints ready only after listen succeeds. Waiting for that line therefore
    // ensures the socket exists before its permissions are checked and before anything is sent.
    server.start(PROBE_PATH, {"serve", name});
    ASSERT_TRUE(server.waitForReadyRead(10000));
    ASSERT_EQ(server.readLine().trimmed(), "ready");
    // Socket is private to the user.
    EXPECT_EQ(
        QFileInfo(name).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
        QFile::Permissions());

    // A name over 300 characters, with blanks, a non-ASCII letter and shell characters, must
    // arrive unchanged and in order before the second name.
    const QString longName = "/tmp/" + QString(300, 'x') + " with blanks ü $;\"";
    EXPECT_EQ(QProcess::execute(PROBE_PATH, {"send", name, longName, "/tmp/second.c"}), 0);
    ASSERT_TRUE(server.waitForFinished(10000));
    // The serving probe quits after its first hand-over, so both names had to come in one message.
    EXPECT_EQ(QString::fromUtf8(server.readAll()).trimmed(), "got:" + longName + "\ngot:/tmp/second.c");
}

TEST(SingleInstance, NoRunningInstanceAndStaleSocket) {
    QTemporaryDir dir;
    const QString name = dir.filePath("stale.sock");
    // With nothing listening, handOver fails within the given timeout. The plain file then left at
    // the socket path must not stop a new instance from listening.
    EXPECT_FALSE(cm::SingleInstance(name).handOver({"x"}, 500));
    QFile stale(name); // left behind by a crashed instance
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    cm::SingleInstance instance(name);
    EXPECT_TRUE(instance.listen());
}

TEST(HandOverMessage, RoundTripsAndRefusesWhatDoesNotDecodeCleanly) {
    // A leading byte-order mark, a non-ASCII letter and an empty name must all survive the round
    // trip.
    const QStringList names = {"/tmp/a b.txt", QString(QChar(0xFEFF)) + "/tmp/\u00fc", ""};
    const QByteArray good = cm::encodeHandOver(names);
    EXPECT_EQ(cm::decodeHandOver(good), names);

    // The corrupt messages start from a valid encoding and change one byte: a NUL inside a name, a
    // byte that is not UTF-8, and header bytes that the case labels mark as making the name count
    // or a name length too large.
    QByteArray withNul = cm::encodeHandOver({"/tmp/t/normal1.txt/etc/passwd"});
    withNul[withNul.indexOf("/etc")] = '\0';
    QByteArray notUtf8 = cm::encodeHandOver({"/tmp/xx.txt"});
    notUtf8[notUtf8.indexOf("xx")] = '\xff';
    QByteArray hugeCount = cm::encodeHandOver({});
    hugeCount[10] = '\xff';
    QByteArray hugeName = cm::encodeHandOver({"a"});
    hugeName[15] = '\x7f';
    struct Case {
        const char* what;
        QByteArray message;
    } cases[] = {
        {"empty", {}},
        {"old format", "CALAMINT1\n/tmp/a.txt"},
        {"truncated in a name", good.left(good.size() - 9)},
        {"truncated end marker", good.left(good.size() - 2)},
        {"trailing bytes", good + "x"},
        {"NUL in a name", withNul},
        {"not UTF-8", notUtf8},
        {"too many names", hugeCount},
        {"name too long", hugeName},
        {"oversized", QByteArray(cm::kHandOverMaxBytes + 1, 'A')},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(cm::decodeHandOver(c.message, &error).has_value()) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
}

TEST(SingleInstance, SocketFolderMustBePrivate) {
    QTemporaryDir dir;
    // ok is made with mode 0700, open with 0755, and link is a symbolic link to ok. The chmod
    // calls repeat the modes because mkdir's mode is masked by the process umask.
    const QString ok = dir.filePath("ok"), open = dir.filePath("open"), link = dir.filePath("link");
    ::mkdir(QFile::encodeName(ok).constData(), 0700);
    ::mkdir(QFile::encodeName(open).constData(), 0755);
    ::symlink(QFile::encodeName(ok).constData(), QFile::encodeName(link).constData());
    ::chmod(QFile::encodeName(ok).constData(), 0700);
    ::chmod(QFile::encodeName(open).constData(), 0755);
    EXPECT_TRUE(cm::SingleInstance::isPrivateFolder(ok));
    EXPECT_FALSE(cm::SingleInstance::isPrivateFolder(open));
    // A link to a private folder is still refused, so the check judges the path itself and not
    // only where it leads.
    EXPECT_FALSE(cm::SingleInstance::isPrivateFolder(link));
    EXPECT_FALSE(cm::SingleInstance::isPrivateFolder(dir.filePath("missing")));
    // Without a runtime folder the socket lives in a private folder of its own.
    qunsetenv("XDG_RUNTIME_DIR");
    const QString name = cm::SingleInstance::defaultName();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(cm::SingleInstance::isPrivateFolder(QFileInfo(name).absolutePath()));
}

TEST(SingleInstance, PeersOfAnotherUserAreRefusedOnBothSides) {
    int argc = 1;
    char arg0[] = "test";
    char* argv[] = {arg0, nullptr};
    // The server accepts connections and emits its signals from the event loop, which
    // QSignalSpy::wait runs, so an application object is needed.
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString name = dir.filePath("peer.sock");
    cm::SingleInstance server(name);
    ASSERT_TRUE(server.listen());
    QSignalSpy received(&server, &cm::SingleInstance::fileNamesReceived);
    QSignalSpy rejected(&server, &cm::SingleInstance::messageRejected);

    // From here on every peer appears to belong to another user, both to the client checking the
    // server and to the server checking the client.
    cm::SingleInstance::setPeerUidForTesting([](qintptr) { return std::optional<uid_t>(::getuid() + 1); });
    // The client will not talk to a server it cannot verify...
    EXPECT_FALSE(cm::SingleInstance(name).handOver({"/tmp/a"}, 1000));
    // ...and the server takes nothing from a stranger that talks anyway.
    QLocalSocket raw;
    raw.connectToServer(name);
    ASSERT_TRUE(raw.waitForConnected(1000));
    raw.write(cm::encodeHandOver({"/tmp/a"}));
    raw.waitForBytesWritten(1000);
    raw.disconnectFromServer();
    // Waits until both connections are rejected, or until a two-second wait passes with no new
    // rejection.
    while (rejected.size() < 2 && rejected.wait(2000)) {
    }
    EXPECT_EQ(rejected.size(), 2); // the verifying client's connection and the stranger's
    // Clearing the hook restores the real peer check for the rest of the test.
    cm::SingleInstance::setPeerUidForTesting({});
    EXPECT_EQ(received.size(), 0);

    // The same user with a malformed message: refused and reported, nothing opened.
    QLocalSocket truncated;
    truncated.connectToServer(name);
    ASSERT_TRUE(truncated.waitForConnected(1000));
    // The first 20 bytes of a valid message are a cut message from the right user, which must be
    // refused without anything being delivered.
    truncated.write(cm::encodeHandOver({"/tmp/prefix-only"}).left(20));
    truncated.waitForBytesWritten(1000);
    truncated.disconnectFromServer();
    const qsizetype before = rejected.size();
    EXPECT_TRUE(rejected.wait(2000) || rejected.size() > before);
    EXPECT_EQ(received.size(), 0);
}

TEST(SingleInstance, SilentOrOversizedSendersAreCutOffWithoutHoldingOthers) {
    int argc = 1;
    char arg0[] = "test";
    char* argv[] = {arg0, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString name = dir.filePath("limits.sock");
    cm::SingleInstance server(name);
    ASSERT_TRUE(server.listen());
    QSignalSpy received(&server, &cm::SingleInstance::fileNamesReceived);
    QSignalSpy rejected(&server, &cm::SingleInstance::messageRejected);
    auto connectRaw = [&](QLocalSocket& s) {
        s.connectToServer(name);
        return s.waitForConnected(1000);
    };
    auto reasons = [&] {
        QStringList list;
        for (const auto& args : rejected)
            list << args[0].toString();
        return list;
    };

    // Far more than any message, as fast as it goes: cut off, nothing opened.
    QLocalSocket flood;
    ASSERT_TRUE(connectRaw(flood));
    // Sends more than kHandOverMaxBytes without pausing. The server must reject it as too long and
    // drop the connection rather than keep reading.
    flood.write(QByteArray(cm::kHandOverMaxBytes + 4096, 'A'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rejected.size() == 1; }, 10000));
    EXPECT_TRUE(reasons()[0].contains("too long")) << reasons()[0].toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return flood.state() == QLocalSocket::UnconnectedState; }, 2000));

    // Half a message, then nothing more: the connection stays open...
    server.setReceiveTimeout(500);
    QLocalSocket silent;
    ASSERT_TRUE(connectRaw(silent));
    silent.write(cm::encodeHandOver({"/tmp/never"}).left(12));
    ASSERT_TRUE(silent.waitForBytesWritten(1000));
    // ...while a well-formed hand-over is served...
    QLocalSocket good;
    ASSERT_TRUE(connectRaw(good));
    good.write(cm::encodeHandOver({"/tmp/good"}));
    good.waitForBytesWritten(1000);
    good.disconnectFromServer();
    // The good client is served while silent still holds an open connection, so one stalled sender
    // does not hold up the others.
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }, 2000));
    EXPECT_EQ(received[0][0].toStringList(), QStringList{"/tmp/good"});
    // ...and the silent one is hung up on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rejected.size() == 2; }, 3000));
    EXPECT_TRUE(reasons()[1].contains("timed out")) << reasons()[1].toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return silent.state() == QLocalSocket::UnconnectedState; }, 2000));

    // Too many at once: the ones beyond the limit are refused at once.
    std::vector<std::unique_ptr<QLocalSocket>> crowd;
    // Opens two more connections than kMaxConnections after the earlier clients are gone, so
    // exactly two should be refused as too many.
    for (int i = 0; i < cm::SingleInstance::kMaxConnections + 2; ++i) {
        crowd.push_back(std::make_unique<QLocalSocket>());
        ASSERT_TRUE(connectRaw(*crowd.back()));
    }
    auto refusedAsTooMany = [&] {
        return std::count_if(rejected.cbegin(), rejected.cend(),
                             [](const QList<QVariant>& a) { return a[0].toString().contains("too many"); });
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return refusedAsTooMany() == 2; }, 2000));
    EXPECT_EQ(received.size(), 1);
}
