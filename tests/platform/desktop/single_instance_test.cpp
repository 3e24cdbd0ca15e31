#include "platform/desktop/single_instance.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SingleInstance, HandsTheNameToARunningProcess) {
    QTemporaryDir dir;
    const QString name = dir.filePath("probe.sock");
    QProcess server;
    server.start(PROBE_PATH, {"serve", name});
    ASSERT_TRUE(server.waitForReadyRead(10000));
    ASSERT_EQ(server.readLine().trimmed(), "ready");
    // Socket is private to the user.
    EXPECT_EQ(QFileInfo(name).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup |
                                                 QFile::WriteGroup),
              QFile::Permissions());

    const QString longName = "/tmp/" + QString(300, 'x') + " with blanks ü $;\"";
    EXPECT_EQ(QProcess::execute(PROBE_PATH, {"send", name, longName}), 0);
    ASSERT_TRUE(server.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(server.readAll()).trimmed(), "got:" + longName);
}

TEST(SingleInstance, NoRunningInstanceAndStaleSocket) {
    QTemporaryDir dir;
    const QString name = dir.filePath("stale.sock");
    EXPECT_FALSE(cm::SingleInstance(name).handOver("x", 500));
    QFile stale(name);  // left behind by a crashed instance
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    cm::SingleInstance instance(name);
    EXPECT_TRUE(instance.listen());
}
