/*
 * Tests the crash journal from bytes on disk back to text. JournalWriter records inserts and
 * removals over a Header-described base; each flush marks a consistent point and takes the edit
 * time and the text length at that point. parseRecord reads those bytes back, and applyRecord
 * replays them onto a base text up to the last mark that fits. inspectRecord builds a candidate
 * from a record file and compares it with the file on disk. FlushPolicy decides when a flush is
 * due, and statFile, hashFileAt and identifyFile tell one version of a file from another.
 */
#include "recovery/core/file_identity.h"
#include "recovery/core/flush_policy.h"
#include "recovery/core/journal_reader.h"
#include "recovery/core/journal_writer.h"
#include "recovery/core/recovery_candidate.h"
#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace cm::journal;
using cm::test::readBytes;
using cm::test::writeBytes;

namespace {

class JournalTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("a-1.cmj")); }
    Header header() const {
        Header h;
        // A fixed base identity; the round trip compares it field by field with what parseRecord
        // reads back.
        h.base = {QStringLiteral("/home/u/notes.txt"), 12, 1700000000123, QByteArray(20, 'x')};
        h.title = QStringLiteral("notes.txt");
        h.createdMs = 1000;
        return h;
    }
    // Replays the text edits on base in memory and through the writer.
    QByteArray writeEdits(JournalWriter& w, QByteArray text) {
        auto ins = [&](qint64 p, const QByteArray& b) {
            text.insert(p, b);
            w.insert(p, b);
        };
        auto del = [&](qint64 p, qint64 n) {
            text.remove(p, n);
            w.remove(p, n);
        };
        ins(0, "H");
        ins(1, "e");
        ins(2, "y");
        ins(3, "\n"); // merged into one insert
        del(2, 1);    // rubs out the typed "y"
        ins(2, "llo");
        // After these steps text is "Hello\nline one\nline two\n"; the first argument returns as
        // lastEditMs and the second is this length.
        EXPECT_TRUE(w.flush(2000, text.size()));
        del(text.size() - 1, 1);
        del(text.size() - 1, 1);                        // backspace twice
        del(0, 1);                                      // delete forward
        // The explicit length 4 keeps the NUL byte, which a plain C string would end at.
        ins(text.size(), QByteArray("\xC3\xA9\0z", 4)); // bytes kept exactly
        EXPECT_TRUE(w.flush(3000, text.size()));
        return text;
    }
};

TEST_F(JournalTest, RoundTripRebuildsTheTextAndTellsTheChangedLines) {
    const QByteArray base = "line one\nline two\n";
    JournalWriter w;
    // A null snapshot makes the record an edit list over the base file, so applyRecord needs the
    // base text.
    ASSERT_TRUE(w.start(path(), header(), nullptr));
    const QByteArray expected = writeEdits(w, base);
    w.close(false);

    const auto record = parseRecord(readBytes(path()));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->header.base, header().base);
    EXPECT_EQ(record->header.title, QStringLiteral("notes.txt"));
    EXPECT_EQ(record->lastEditMs, 3000);
    EXPECT_FALSE(record->damaged);
    QByteArray text = base;
    ChangedLines lines;
    EXPECT_TRUE(applyRecord(*record, text, &lines));
    EXPECT_EQ(text, expected);
    // Every edit falls in the base's first line, so the first changed line is expected to be 1.
    EXPECT_EQ(lines.first, 1);
    EXPECT_GT(lines.edits, 0);
    // The record must not be readable by the group or by others.
    EXPECT_EQ(QFileInfo(path()).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
}

TEST_F(JournalTest, SnapshotAndCompactionStandForTheBase) {
    JournalWriter w;
    const QByteArray start = "draft";
    ASSERT_TRUE(w.start(path(), header(), &start));
    w.insert(5, "!");
    ASSERT_TRUE(w.flush(10, 6));
    // Compaction rewrites the record with "draft!" as its text, so the later flush carries only
    // the ">" insert.
    ASSERT_TRUE(w.compact("draft!"));
    w.insert(0, ">");
    ASSERT_TRUE(w.flush(20, 7));
    const auto record = parseRecord(readBytes(path()));
    ASSERT_TRUE(record);
    QByteArray text = "whatever is on disk";
    // The text passed in is ignored here: the record's own snapshot stands for the base.
    EXPECT_TRUE(applyRecord(*record, text));
    EXPECT_EQ(text, ">draft!");
    EXPECT_FALSE(QFile::exists(path() + ".new"));
}

TEST_F(JournalTest, EveryCutOrDamageKeepsTheLastConsistentText) {
    const QByteArray base = "abc\ndef\n";
    JournalWriter w;
    ASSERT_TRUE(w.start(path(), header(), nullptr));
    w.insert(0, "1");
    ASSERT_TRUE(w.flush(1, 9));
    // Byte offset at which the first mark ends; cuts from here on must keep at least "1".
    const qint64 firstFlushEnd = w.recordSize();
    writeEdits(w, "1" + base);
    w.close(false);
    const QByteArray full = readBytes(path());

    QByteArray afterFirst = "1" + base;
    for (qsizetype cut = 0; cut < full.size(); ++cut) {
        const auto record = parseRecord(full.left(cut));
        if (!record)
            continue; // the header itself was cut
        QByteArray text = base;
        applyRecord(*record, text);
        // Traced through writeEdits, the text after its first mark starts with "H"
        // ("Hello\n1abc…") and after its second with "e", once the leading "H" is deleted.
        if (cut >= firstFlushEnd)
            EXPECT_TRUE(text.startsWith("1") || text.startsWith("H") || text.startsWith("e")) << "cut at " << cut;
        else
            EXPECT_TRUE(text == base || text == afterFirst) << "cut at " << cut;
    }
    // Flipped bits anywhere: never a crash, never a text out of thin air.
    for (qsizetype at = 0; at < full.size(); ++at) {
        QByteArray bad = full;
        // Each byte flipped on its own; parse and apply must only return, and their results are
        // not checked.
        bad[at] = char(bad[at] ^ 0x5A);
        if (const auto record = parseRecord(bad)) {
            QByteArray text = base;
            applyRecord(*record, text);
        }
    }
    EXPECT_FALSE(parseRecord("not a record"));
    EXPECT_FALSE(parseRecord(QByteArray()));
}

// Over base "abcd" the first mark gives "abcxd" (length 5); the second removes 100 bytes from a
// 5-byte text and cannot apply.
TEST_F(JournalTest, EditsThatDoNotFitTheBaseStopAtTheLastMark) {
    JournalWriter w;
    ASSERT_TRUE(w.start(path(), header(), nullptr));
    w.insert(3, "x");
    ASSERT_TRUE(w.flush(1, 5));
    w.remove(0, 100); // beyond the text this base has
    ASSERT_TRUE(w.flush(2, 0));
    w.close(false);
    const auto record = parseRecord(readBytes(path()));
    ASSERT_TRUE(record);
    QByteArray text = "abcd";
    EXPECT_FALSE(applyRecord(*record, text));
    EXPECT_EQ(text, "abcxd");
    // An insert at 3 does not fit a 2-byte text, so even the first mark fails and nothing changes.
    QByteArray other = "ab"; // a different, shorter base: nothing applies
    EXPECT_FALSE(applyRecord(*record, other));
    EXPECT_EQ(other, "ab");
}

TEST_F(JournalTest, CandidatesSayWhatChangedAndWhetherTheFileDid) {
    const QString file = dir.filePath("f.txt");
    ASSERT_TRUE(cm::test::writeBytes(file, "one\ntwo\nthree\n"));
    Header h;
    h.base = identifyFile(file);
    JournalWriter w;
    const QByteArray edited = "one\nTWO\nthree\n";
    ASSERT_TRUE(w.start(path(), h, &edited));
    ASSERT_TRUE(w.flush(5, edited.size()));
    w.close(false);
    auto c = inspectRecord(path());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->base, BaseState::Unchanged);
    EXPECT_EQ(describeChanges(*c), "line 2 changed");
    // An empty description while the file still matches the identified base.
    EXPECT_EQ(describeBase(*c), "");

    QTest::qWait(20);
    ASSERT_TRUE(cm::test::writeBytes(file, "another version\n"));
    c = inspectRecord(path());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->base, BaseState::Changed);
    EXPECT_EQ(recoveredText(*c), edited) << "the text kept whole does not depend on the file";
    EXPECT_TRUE(describeBase(*c).contains("changed on disk"));
}

TEST(FlushPolicyTest, IdleOrCappedUnderContinuousTyping) {
    FlushPolicy p;
    EXPECT_FALSE(p.pending());
    p.edited(0);
    // Due exactly kIdleMs after the edit, and never again until a new edit.
    EXPECT_FALSE(p.isDue(FlushPolicy::kIdleMs - 1));
    EXPECT_TRUE(p.isDue(FlushPolicy::kIdleMs));
    p.flushed();
    EXPECT_FALSE(p.isDue(100000));

    // Typing without a pause, flushing whenever due (a timer firing up to
    // 200 ms late): no edit waits 2 s to be written.
    qint64 oldestUnwritten = -1, worst = 0, flushes = 0;
    // A keystroke every 70 ms never leaves an idle gap, so only the policy's cap can make a flush
    // due.
    for (qint64 t = 0; t < 60000; t += 70) {
        p.edited(t);
        if (oldestUnwritten < 0)
            oldestUnwritten = t;
        if (p.isDue(t - 200)) {
            worst = qMax(worst, t - oldestUnwritten);
            p.flushed();
            oldestUnwritten = -1;
            ++flushes;
        }
    }
    EXPECT_LT(worst, 2000);
    // About 857 edits in 60 s must produce fewer than one flush a second.
    EXPECT_LT(flushes, 60) << "a flush per keystroke is not cheap";
}

TEST(FileIdentityTest, HashOnlyForTheVersionThatWasSeen) {
    QTemporaryDir dir;
    const QString path = dir.filePath("f.txt");
    ASSERT_TRUE(writeBytes(path, "one\n"));
    // Size and time only, with no hash read.
    const BaseIdentity seen = statFile(path);
    EXPECT_TRUE(seen.hash.isEmpty());
    EXPECT_EQ(hashFileAt(seen), identifyFile(path).hash);
    EXPECT_FALSE(hashFileAt(seen).isEmpty());
    ASSERT_TRUE(writeBytes(path, "one two\n"));
    // The file no longer matches the version that was seen, so no hash is given for it.
    EXPECT_TRUE(hashFileAt(seen).isEmpty()) << "a later version is not the base";
    EXPECT_TRUE(hashFileAt(statFile(dir.filePath("missing"))).isEmpty());
}

} // namespace
