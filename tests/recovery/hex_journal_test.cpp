/*
 * Tests hex-mode recovery records. JournalWriter writes byte-level entries (overwrite, copy from
 * the starting data, zeros, insert, remove) in flushes; parseRecord reads them back; applyRecord
 * or replayHexRecord rebuilds the edited bytes. Truncated or altered records must stop at the last
 * whole entry and never invent bytes, and hex entries are refused in text records or when they do
 * not fit the data. A fixture edits a real HexDocument, diffs its piece list after every
 * dataChanged signal and turns each difference into entries with recordChange. It then compares
 * the record's result, both applied in memory and replayed on a fresh load, with the document's
 * own bytes.
 */
#include "hex/core/hex_document.h"
#include "recovery/core/file_identity.h"
#include "recovery/core/hex_changes.h"
#include "recovery/core/hex_replay.h"
#include "recovery/core/journal_reader.h"
#include "recovery/core/journal_writer.h"
#include "recovery/core/recovery_candidate.h"
#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

using namespace cm;
using namespace cm::journal;
using cm::test::readBytes;
using cm::test::writeBytes;

namespace {

Header hexHeader() {
    Header h;
    h.base = {QStringLiteral("/data/image.bin"), 64, 1700000000123, QByteArray(20, 'x')};
    h.title = QStringLiteral("image.bin");
    h.createdMs = 1000;
    // hex marks the record as byte data, which parseRecord reports back in header.hex.
    h.hex = true;
    return h;
}

TEST(HexRecordTest, HexEntriesRoundTripAndDamageStopsAtTheLastWholeEntry) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a-1.cmj");
    const QByteArray base("0123456789", 10);
    JournalWriter w;
    // Trace on "0123456789": the overwrites give "01AC456789", the copy appends the starting bytes
    // "012", two zeros go in front, and "\0\xFF" goes in at offset 5, giving 17 bytes.
    ASSERT_TRUE(w.start(path, hexHeader(), nullptr));
    w.overwrite(2, "A");
    w.overwrite(3, "B"); // merges with the one before
    w.overwrite(3, "C"); // both digits of one byte: the last wins
    w.copy(10, 0, 3);    // the first three starting bytes again, at the end
    w.zeros(0, 2);
    w.insert(5, QByteArray("\0\xFF", 2));
    // The second argument equals the data size at this point, 17; after four bytes are removed it
    // is 13 at the next flush.
    ASSERT_TRUE(w.flush(2000, 17));
    // The offset where the first flush ends, used below to tell which states a truncated record
    // may yield.
    const qint64 firstFlushEnd = w.recordSize();
    w.remove(0, 4);
    ASSERT_TRUE(w.flush(3000, 13));
    w.close(false);
    const QByteArray expectedFirst = QByteArray(
                                         "\0\0"
                                         "01A",
                                         5) +
                                     QByteArray("\0\xFF", 2) + "C456789012";
    const QByteArray expected = expectedFirst.mid(4);

    const QByteArray full = readBytes(path);
    const auto record = parseRecord(full);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->header.hex);
    EXPECT_EQ(record->header.base, hexHeader().base);
    QByteArray data = base;
    ChangedLines changed;
    EXPECT_TRUE(applyRecord(*record, data, &changed));
    EXPECT_EQ(data, expected);
    // Both flushes touched byte 0 (zeros put in there, then a removal from there), so the earliest
    // changed byte is 0.
    EXPECT_EQ(changed.fromByte, 0);

    // Cut anywhere: the data after some whole entry, at least the first
    // flush's once that is whole.
    const QList<QByteArray> states = {base, "01AC456789", "01AC456789012",
                                      QByteArray("\0\0"
                                                 "01AC456789012",
                                                 15),
                                      expectedFirst};
    // Each listed state is the data after a whole entry of the first flush. The two overwrites at
    // offset 3 merge into one entry, so neither "01A3456789" nor "01AB456789" may appear.
    for (qsizetype cut = 0; cut < full.size(); ++cut) {
        const auto r = parseRecord(full.left(cut));
        // A prefix too short for a whole header parses to nothing and is skipped.
        if (!r)
            continue;
        EXPECT_TRUE(r->header.hex);
        QByteArray d = base;
        applyRecord(*r, d);
        if (cut < firstFlushEnd)
            EXPECT_TRUE(states.contains(d)) << "cut at " << cut;
        else
            EXPECT_TRUE(d == expectedFirst || d == expected) << "cut at " << cut;
    }
    // A flipped bit anywhere: never a crash, never bytes out of thin air.
    for (qsizetype at = 0; at < full.size(); ++at) {
        QByteArray bad = full;
        // Each byte in turn is XORed with 0x21. A record that still parses must give a state that
        // a clean prefix could give.
        bad[at] = char(bad[at] ^ 0x21);
        if (const auto r = parseRecord(bad)) {
            QByteArray d = base;
            applyRecord(*r, d);
            EXPECT_TRUE(states.contains(d) || d == expected) << "flip at " << at;
        }
    }
}

TEST(HexRecordTest, HexEntriesInATextRecordAreDamageAndRunsMustFit) {
    Header text = hexHeader();
    text.hex = false;
    const QByteArray magic = kMagic.toByteArray();
    // A text record holding a hex entry: everything before it stays.
    auto r = parseRecord(magic + encodeHeader(text) + encodeInsert(0, "a") + encodeMark(1, 4) + encodeZeros(0, 3) +
                         encodeMark(2, 7));
    // The zeros entry is the first hex entry in a text record, so the record is flagged as damaged
    // and keeps only the insert and the first mark before it.
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->damaged);
    EXPECT_EQ(r->ops.size(), 2u);

    // Copies outside the starting data, zeros beyond any size, overwrites past the end.
    for (const QByteArray& entry : {encodeCopy(0, 2, 5), encodeCopy(0, -1, 1), encodeZeros(0, kMaxAppliedSize),
                                    encodeZeros(9, 1), encodeOverwrite(2, "xyz")}) {
        // Each bad entry follows a good overwrite and mark on "abcd". Copying five bytes from
        // offset 2 or one byte from offset -1, zeros of the largest allowed size, zeros at offset
        // 9, and three bytes overwritten from offset 2 all go past the four bytes.
        r = parseRecord(magic + encodeHeader(hexHeader()) + encodeOverwrite(0, "A") + encodeMark(1, 4) + entry +
                        encodeMark(2, 4));
        ASSERT_TRUE(r);
        QByteArray d = "abcd";
        // applyRecord reports failure but leaves the data as it was at the last mark before the
        // bad entry.
        EXPECT_FALSE(applyRecord(*r, d));
        EXPECT_EQ(d, "Abcd");
        EXPECT_EQ(fittingOps(*r, 4), 2) << "replaying edit by edit stops at the same mark";
    }
}

// A hex document edited as a user would, its edits recorded the way the
// hex view's record keeper does: after every change, the spans compared.
class HexChangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every change to the document is recorded as it happens, which is why changed() runs on
        // each dataChanged signal.
        QObject::connect(&doc, &HexDocument::dataChanged, [this] { changed(); });
        reset();
    }
    // A fresh load of the 64-byte file and a fresh record.
    void reset() {
        // Closes the previous case's record before the file is rewritten and loaded again.
        w.close(true);
        base.clear();
        // The bytes are i*7 cut to a char; since 7 is odd, all 64 values are distinct, so a
        // misplaced byte changes the result.
        for (int i = 0; i < 64; ++i)
            base.append(char(i * 7));
        ASSERT_TRUE(writeBytes(dir.filePath("image.bin"), base));
        ASSERT_TRUE(doc.LoadFromFile(dir.filePath("image.bin")));
        doc.setAllowInsertMode(true);
        // The piece list and the starting data are taken after the load, so the load itself is
        // never diffed as an edit.
        pieces = doc.pieces();
        w.close(true); // what the load itself looked like
        start = StartingData(pieces);
        ASSERT_TRUE(w.start(recordPath(), hexHeader(), nullptr));
    }
    QString recordPath() const { return dir.filePath("a-1.cmj"); }
    void changed() {
        const HexPieceList now = doc.pieces();
        // diffPieces compares against the previous piece list and gives nothing when it finds no
        // difference.
        if (const auto c = diffPieces(pieces, now))
            recordChange(w, start, *c, [this](qint64 pos, qint64 n) {
                // recordChange asks for n bytes at pos when it needs them, and they are read with
                // BufferFromFile.
                QByteArray b;
                doc.BufferFromFile(pos, n, &b);
                return b;
            });
        // Each diff must be taken against the state just before it; without this update, later
        // changes would repeat earlier ones.
        pieces = now;
    }
    // The record applied to the loaded bytes.
    QByteArray recovered() {
        EXPECT_TRUE(w.flush(1, doc.DataSize()));
        const auto r = parseRecord(readBytes(recordPath()));
        EXPECT_TRUE(r);
        QByteArray d = base;
        EXPECT_TRUE(r && applyRecord(*r, d));
        return d;
    }
    // The record put edit by edit into the file loaded afresh (what data
    // too big for memory gets).
    QByteArray replayed(const QString& name = QStringLiteral("image.bin")) {
        EXPECT_TRUE(w.flush(1, doc.DataSize()));
        const auto r = parseRecord(readBytes(recordPath()));
        // A separate document is loaded from the file on disk, so the replay works on the file
        // rather than on the in-memory base.
        HexDocument again;
        QString error;
        EXPECT_TRUE(r && again.LoadFromFile(dir.filePath(name)) &&
                    replayHexRecord(again, *r, dir.filePath(name), &error))
            << error.toStdString();
        return again.AsText();
    }
    void select(qint64 from, qint64 to) {
        doc.setSelStart(from);
        doc.setSelEnd(to);
    }

    QTemporaryDir dir;
    QByteArray base;
    HexDocument doc;
    HexPieceList pieces;
    StartingData start;
    JournalWriter w;
};

TEST_F(HexChangesTest, EditsReplayedOnTheFileGiveTheEditedBytes) {
    const QByteArray paste(3000, 'p');
    const std::vector<std::pair<const char*, std::function<void(HexDocument&)>>> cases = {
        {"overwrite at start", [](HexDocument& d) { d.ChangeByte(0, 0xAA); }},
        {"overwrite at end", [](HexDocument& d) { d.ChangeByte(63, 0xBB); }},
        {"type digits over the middle",
         [](HexDocument& d) {
             d.moveCaret(30, 0, false, false);
             for (QChar c : QStringLiteral("DEADBEEF"))
                 d.typeHexDigit(c);
         }},
        {"insert at start", [](HexDocument& d) { d.InsertBuffer("ab", 0); }},
        {"insert in the middle", [](HexDocument& d) { d.InsertBuffer("cd", 20); }},
        {"append", [](HexDocument& d) { d.AppendBuffer("ef"); }},
        {"delete at start",
         [this](HexDocument& d) {
             select(0, 3);
             d.DeleteSelection();
         }},
        {"delete at end",
         [this](HexDocument& d) {
             select(60, 63);
             d.DeleteSelection();
         }},
        {"paste over a selection",
         [this, &paste](HexDocument& d) {
             select(10, 19);
             d.ReplaceSelection(paste);
         }},
        {"insert a digit", [](HexDocument& d) { d.InsertNibble(5, true); }},
        {"delete all, then undo",
         [](HexDocument& d) {
             d.selectAll();
             d.DeleteSelection();
             d.Undo();
         }},
        {"edits, then undo some",
         [](HexDocument& d) {
             d.ChangeByte(1, 1);
             d.InsertBuffer("xyz", 40);
             d.ChangeByte(2, 2);
             d.Undo();
             d.Undo();
         }},
    };
    // Each case starts from a fresh load and a fresh record. The undo cases check that undoing is
    // recorded like any other change.
    for (const auto& [name, edit] : cases) {
        reset();
        edit(doc);
        EXPECT_EQ(recovered(), doc.AsText()) << name;
        EXPECT_EQ(replayed(), doc.AsText()) << name;
    }
}

TEST_F(HexChangesTest, UndoingABigDeletionWritesNoBytes) {
    // 4 MiB of data. Deleting everything and then undoing brings back spans of the loaded file,
    // which the record expresses without writing their bytes.
    QByteArray big(4 << 20, 'b');
    ASSERT_TRUE(writeBytes(dir.filePath("big.bin"), big));
    base = big;
    ASSERT_TRUE(doc.LoadFromFile(dir.filePath("big.bin")));
    pieces = doc.pieces();
    w.close(true);
    ASSERT_TRUE(w.start(recordPath(), hexHeader(), nullptr));
    start = StartingData(pieces);
    doc.ChangeByte(100, 'x');
    doc.selectAll();
    doc.DeleteSelection();
    doc.Undo();
    doc.InsertBuffer(QByteArray(1000, 'i'), 5);
    EXPECT_EQ(recovered(), doc.AsText());
    // The limit leaves room for the 1000 inserted bytes plus entry overhead; writing the restored
    // 4 MiB would exceed it by far.
    EXPECT_LT(QFileInfo(recordPath()).size(), 2000) << "only the edits' own bytes are written";
    EXPECT_EQ(replayed("big.bin"), doc.AsText());
}

TEST_F(HexChangesTest, CandidateOfAHexRecordSpeaksOfBytes) {
    Header h = hexHeader();
    // This base identifies the file as it is on disk, so inspectRecord finds it unchanged.
    h.base = identifyFile(dir.filePath("image.bin"));
    w.close(true);
    ASSERT_TRUE(w.start(recordPath(), h, nullptr));
    doc.ChangeByte(16, 0);
    doc.ChangeByte(17, 0);
    ASSERT_TRUE(w.flush(5, doc.DataSize()));
    w.close(false);
    const auto c = inspectRecord(recordPath());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->base, BaseState::Unchanged);
    ASSERT_TRUE(c->text);
    EXPECT_EQ(*c->text, doc.AsText());
    // Offsets are shown in hex: 16 and 17 are 0x10 and 0x11. The two adjacent byte changes count
    // as one edit.
    EXPECT_EQ(describeChanges(*c), "bytes 0x10-0x11, 1 edit");
}

} // namespace
