// Recovery that cannot write says so and tries again: a read-only Recovery
// folder and a full disk under it (tmpfs mounts when root; a folder without
// write permission otherwise).
#include "recovery/core/record_store.h"
#include "recovery/recovery_host.h"
#include "recovery/ui/document_journal.h"
#include "recovery/ui/recovery_dialog.h"
#include "recovery/ui/recovery_feature.h"
#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace cm;
using namespace cm::test;

namespace {

struct Instance {
    explicit Instance(const QString& dir) : host(dir + "/Calamint.ini"), feature(dir + "/Recovery") {
        feature.install(host);
    }
    RecoveryHost host;
    RecoveryFeature feature;
};

QByteArray enc(const QString& path) {
    return QFile::encodeName(path);
}

// The Recovery folder made unwritable and writable again: a read-only tmpfs
// for root (who ignores permissions), the permission bits otherwise.
class Lock {
public:
    explicit Lock(QString folder) : m_folder(std::move(folder)) {
        QDir().mkpath(m_folder);
        if (::geteuid() == 0)
            m_mounted = ::mount("tmpfs", enc(m_folder).constData(), "tmpfs", 0, "size=1m,mode=0700") == 0;
    }
    ~Lock() {
        if (m_mounted)
            ::umount2(enc(m_folder).constData(), MNT_DETACH);
    }
    bool usable() const { return ::geteuid() != 0 || m_mounted; }
    bool lock() {
        return m_mounted ? ::mount(nullptr, enc(m_folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0
                         : ::chmod(enc(m_folder).constData(), 0500) == 0;
    }
    bool unlock() {
        return m_mounted ? ::mount(nullptr, enc(m_folder).constData(), nullptr, MS_REMOUNT, "size=1m,mode=0700") == 0
                         : ::chmod(enc(m_folder).constData(), 0700) == 0;
    }
    bool mounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
};

// Writes to path until the file system is full.
void fill(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::Append))
        return;
    const QByteArray block(4096, 'f');
    while (f.write(block) == block.size() && f.flush())
        ;
}

// A small tmpfs on folder for the test's life (root only).
struct SmallDisk {
    QByteArray path;
    bool mounted;
    explicit SmallDisk(const QString& folder) : path(enc(folder)) {
        QDir().mkpath(folder);
        mounted = ::geteuid() == 0 && ::mount("tmpfs", path.constData(), "tmpfs", 0, "size=256k,mode=0700") == 0;
    }
    ~SmallDisk() {
        if (mounted)
            ::umount2(path.constData(), MNT_DETACH);
    }
};

QStringList records(const QString& dir) {
    return QDir(dir + "/Recovery").entryList({"*.cmj"}, QDir::Files);
}

// What the next start offers, recovered into a document.
QByteArray recoveredText(const QString& dir) {
    Instance next(dir);
    next.feature.offerRecovery();
    if (!next.feature.recoveryForm() || next.feature.recoveryForm()->rowCount() != 1)
        return "(nothing offered)";
    DocumentWindow* doc = next.feature.recover(0);
    return doc ? doc->editor()->utf8Bytes() : QByteArray("(not recovered)");
}

TEST(RecoveryUnprotected, AReadOnlyFolderIsToldOnceAndTheJournalStartsAfreshWhenItCanWrite) {
    QTemporaryDir dir;
    Lock folder(dir.filePath("Recovery"));
    // The store makes its folder user-only at start-up, which undoes a
    // permission change: only a read-only mount stays read-only.
    if (!folder.mounted())
        GTEST_SKIP() << "needs root to mount a read-only tmpfs";
    ASSERT_TRUE(folder.lock());
    ASSERT_TRUE(writeBytes(dir.filePath("a.txt"), "abc\n"));
    {
        // Killed at the end: destroyed without closing its documents.
        Instance app(dir.path());
        EXPECT_FALSE(app.host.errors.isEmpty()) << "the log still has its line";
        DocumentWindow* doc = app.host.openFile(dir.filePath("a.txt"));
        ASSERT_NE(doc, nullptr);
        DocumentJournal* journal = app.feature.journalOf(doc);
        ASSERT_NE(journal, nullptr) << "documents get journals even so";
        typeAt(doc->editor(), 0, "one ");
        journal->flushNow();
        EXPECT_FALSE(journal->isProtected());
        EXPECT_EQ(doc->notes(), "not protected");
        const qsizetype told = app.host.hints.size();
        ASSERT_GE(told, 1);
        EXPECT_TRUE(app.host.hints.last().contains("is not protected")) << app.host.hints.last().toStdString();
        // More typing and tries: told once, not at every step.
        typeAt(doc->editor(), 4, "two ");
        journal->retryNow();
        journal->flushNow();
        EXPECT_EQ(app.host.hints.size(), told);

        ASSERT_TRUE(folder.unlock());
        journal->retryNow();
        EXPECT_TRUE(journal->isProtected());
        EXPECT_TRUE(doc->notes().isEmpty());
        EXPECT_TRUE(app.host.hints.last().contains("again")) << app.host.hints.last().toStdString();
        typeAt(doc->editor(), 8, "three ");
        journal->flushNow();
        EXPECT_EQ(records(dir.path()).size(), 1);
    }
    EXPECT_EQ(recoveredText(dir.path()), "one two three abc\n");
}

TEST(RecoveryUnprotected, AFullDiskStopsTheRecordUntilThereIsRoomAgain) {
    QTemporaryDir dir;
    const QString recovery = dir.filePath("Recovery");
    SmallDisk disk(recovery);
    if (!disk.mounted)
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    QByteArray text;
    for (int i = 0; i < 2000; ++i)
        text += "line " + QByteArray::number(i) + "\n";
    ASSERT_TRUE(writeBytes(dir.filePath("b.txt"), text));
    const QString filler = recovery + "/filler";
    {
        Instance app(dir.path());
        DocumentWindow* doc = app.host.openFile(dir.filePath("b.txt"));
        DocumentJournal* journal = app.feature.journalOf(doc);
        typeAt(doc->editor(), 0, "A");
        journal->flushNow();
        ASSERT_TRUE(journal->isProtected());
        // The disk fills up.
        fill(filler);
        for (int i = 0; i < 200 && journal->isProtected(); ++i) {
            typeAt(doc->editor(), 1, QByteArray(100, 'B').constData());
            journal->flushNow();
        }
        ASSERT_FALSE(journal->isProtected()) << "the disk never filled";
        EXPECT_EQ(doc->notes(), "not protected");
        typeAt(doc->editor(), 0, "C");
        fill(filler); // what the dropped record freed, taken too
        journal->retryNow();
        // The retry lets go of the failed record first; when what that frees
        // holds the whole text, protection is back at once, with one record.
        if (journal->isProtected())
            EXPECT_EQ(records(dir.path()).size(), 1);
        else
            EXPECT_EQ(doc->notes(), "not protected");

        // Room again: the next try starts afresh, from the whole text.
        ASSERT_TRUE(QFile::remove(filler));
        journal->retryNow();
        EXPECT_TRUE(journal->isProtected());
        typeAt(doc->editor(), 0, "D");
        journal->flushNow();
        text = doc->editor()->utf8Bytes();
    }
    EXPECT_EQ(recoveredText(dir.path()), text);
}

TEST(RecoveryUnprotected, TheJournalsOwnTimerTriesAgain) {
    QTemporaryDir dir;
    const QString recovery = dir.filePath("Recovery");
    SmallDisk disk(recovery);
    if (!disk.mounted)
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    ASSERT_TRUE(writeBytes(dir.filePath("c.txt"), "abc\n"));
    Instance app(dir.path());
    DocumentWindow* doc = app.host.openFile(dir.filePath("c.txt"));
    DocumentJournal* journal = app.feature.journalOf(doc);
    fill(recovery + "/filler");
    typeAt(doc->editor(), 0, QByteArray(8192, 'x').constData());
    journal->flushNow();
    ASSERT_FALSE(journal->isProtected());
    ASSERT_TRUE(QFile::remove(recovery + "/filler"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return journal->isProtected(); }, DocumentJournal::kRetryMs + 3000));
    EXPECT_TRUE(doc->notes().isEmpty());
    EXPECT_EQ(records(dir.path()).size(), 1);
}

} // namespace
