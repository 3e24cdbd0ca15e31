/*
 * Tests how RecordStore shares one folder among program instances. Each store opens the folder,
 * hands out new record paths and holds a lock while it lives. claimOrphans returns the records of
 * stores that are gone, including records with no lock file at all. A claim hides those records
 * from other stores until discard and release delete them and the dead owner's lock.
 */
#include "recovery/core/record_store.h"
#include "recovery/core/journal_writer.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace cm::journal;

namespace {

// The writer is destroyed on return and leaves an empty record at path.
void makeRecord(const QString& path) {
    JournalWriter w;
    ASSERT_TRUE(w.start(path, Header{}, nullptr));
}

TEST(RecordStoreTest, LiveInstancesKeepTheirRecordsDeadOnesAreClaimedOnce) {
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("Recovery"));
    RecordStore live(folder);
    ASSERT_TRUE(live.open());
    // 0x0077 covers every group and other permission bit.
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, 0) << "user-only folder";
    makeRecord(live.newRecordPath());

    QString deadRecord;
    {
        // Destroyed at the end of this block: its record stays but its owner is gone.
        RecordStore dead(folder);
        ASSERT_TRUE(dead.open());
        deadRecord = dead.newRecordPath();
        makeRecord(deadRecord);
    }
    // An instance that died without even its lock file is found too.
    const QString lockless = folder + "/999-deadbeef-1.cmj";
    makeRecord(lockless);

    RecordStore me(folder);
    ASSERT_TRUE(me.open());
    auto orphans = me.claimOrphans();
    QStringList claimed;
    for (const auto& o : orphans)
        claimed += o->records();
    // The live store's record is not among them.
    EXPECT_EQ(claimed.size(), 2);
    EXPECT_TRUE(claimed.contains(lockless));
    EXPECT_TRUE(claimed.contains(deadRecord));

    // A second instance starting meanwhile sees them as taken.
    RecordStore other(folder);
    ASSERT_TRUE(other.open());
    EXPECT_TRUE(other.claimOrphans().empty());

    for (const auto& o : orphans) {
        for (const QString& r : o->records())
            o->discard(r);
        o->release();
    }
    orphans.clear();
    EXPECT_FALSE(QFile::exists(lockless));
    EXPECT_FALSE(QFile::exists(deadRecord));
    EXPECT_FALSE(QFile::exists(folder + "/999-deadbeef.lock"));
    EXPECT_TRUE(other.claimOrphans().empty());
    EXPECT_EQ(QDir(folder).entryList({"*.cmj"}).size(), 1) << "the live record stays";
}

} // namespace
