// The piece-table store against a plain byte vector: random edits, undo of
// every kind, saves, and data larger than the streaming buffers.
#include "hex/core/hex_fileio.h"
#include "hex_test_util.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace cm {

struct HexDocumentAccess {
    static const HexStore& store(const HexDocument& d) { return d.m_store; }
};

namespace {

using test::randomBytes;
using test::readFile;

QByteArray nibbleEdit(const QByteArray& in, qint64 digit, bool insert) {
    QByteArray digits;
    digits.reserve(2 * in.size() + 2);
    for (char c : in)
        digits += char(uchar(c) >> 4), digits += char(c & 0x0F);
    if (insert)
        digits.insert(digit, '\0'), digits += '\0', digits += '\0';
    else
        digits.remove(digit, 1), digits += '\0';
    QByteArray out;
    out.reserve(in.size() + 1);
    for (qsizetype i = 0; i + 1 < digits.size(); i += 2)
        out += char((digits[i] << 4) | digits[i + 1]);
    return out;
}

class HexPieces : public test::HexDocFixture {};

// Thousands of small edits spread the spans over many blocks; the content
// must match the model after each batch, and whole-range reads must cross
// every span seam.
TEST_F(HexPieces, RandomStoreEditsMatchAByteVector) {
    QByteArray model = randomBytes(200000, 1);
    ASSERT_TRUE(test::writeFile(path("base.bin"), model));
    HexStore store;
    QString error;
    ASSERT_TRUE(store.loadFrom(path("base.bin"), &error)) << qPrintable(error);
    QRandomGenerator gen(7);
    for (int i = 0; i < 4000; ++i) {
        const qint64 pos = gen.bounded(int(model.size()) + 1);
        const QByteArray bytes = randomBytes(1 + gen.bounded(4), gen.generate());
        switch (gen.bounded(4)) {
        case 0:
            ASSERT_TRUE(store.insert(pos, bytes));
            model.insert(pos, bytes);
            break;
        case 1: {
            const qint64 n = qMin<qint64>(1 + gen.bounded(8), model.size() - pos);
            ASSERT_TRUE(store.remove(pos, n));
            model.remove(pos, n);
            break;
        }
        case 2: {
            const qint64 n = qMin<qint64>(bytes.size(), model.size() - pos);
            ASSERT_TRUE(store.write(pos, bytes.constData(), n));
            model.replace(pos, n, bytes.left(n));
            break;
        }
        default: // spans taken out and put back elsewhere, as undo does
            const qint64 n = qMin<qint64>(1 + gen.bounded(3000), model.size() - pos);
            const HexPieceList cut = store.pieces(pos, n);
            ASSERT_EQ(totalLength(cut), n);
            store.replacePieces(pos, n, {});
            const qint64 to = gen.bounded(int(model.size() - n) + 1);
            store.replacePieces(to, 0, cut);
            const QByteArray moved = model.mid(pos, n);
            model.remove(pos, n);
            model.insert(to, moved);
            break;
        }
        ASSERT_EQ(store.size(), model.size());
        if (i % 200 == 0 || i == 3999) {
            ASSERT_EQ(store.read(0, model.size()), model) << "after edit " << i;
            const qint64 probe = gen.bounded(int(model.size()));
            ASSERT_EQ(store.byteAt(probe), uchar(model[probe]));
        }
    }
    EXPECT_GT(store.pieceCount(), 1024); // several blocks took part
    ASSERT_TRUE(store.resize(model.size() + 5));
    model += QByteArray(5, '\0');
    ASSERT_TRUE(store.resize(7));
    model.truncate(7);
    EXPECT_EQ(store.read(0, store.size()), model);
}

// Every kind of edit is undone by putting its spans back, down to the
// loaded bytes, on data larger than the 1 MiB streaming chunk so nibble
// shifts and conversions cross chunk seams.
TEST_F(HexPieces, EveryEditUndoesToTheExactBytes) {
    const QByteArray original = randomBytes((3 << 20) + 123, 2);
    load(original);
    QByteArray model = original;
    std::vector<QByteArray> history;
    QRandomGenerator gen(11);
    for (int i = 0; i < 60; ++i) {
        history.push_back(model);
        const qint64 pos = gen.bounded(int(model.size()));
        const int kind = gen.bounded(6);
        if (kind == 0) {
            const QByteArray bytes = randomBytes(1 + gen.bounded(100), gen.generate());
            ASSERT_TRUE(doc.InsertBuffer(bytes, pos));
            model.insert(pos, bytes);
        } else if (kind == 1) {
            const uchar v = uchar(~uchar(model[pos]));
            ASSERT_TRUE(doc.ChangeByte(pos, v));
            model[pos] = char(v);
        } else if (kind == 2) {
            const qint64 end = qMin<qint64>(pos + gen.bounded(5000), model.size() - 1);
            doc.moveCaret(pos, 0, false, false);
            doc.moveCaret(end, 0, false, true);
            ASSERT_TRUE(doc.DeleteSelection());
            model.remove(pos, end - pos + 1);
        } else if (kind == 3 || kind == 4) {
            const bool high = gen.bounded(2);
            ASSERT_TRUE(kind == 3 ? doc.InsertNibble(pos, high) : doc.DeleteNibble(pos, high));
            model = nibbleEdit(model, 2 * pos + (high ? 0 : 1), kind == 3);
        } else {
            const qint64 end = qMin<qint64>(pos + (2 << 20), model.size() - 1);
            ASSERT_TRUE(doc.ConvertRange(pos, end, ttEBCDIC, ttAnsi));
            auto* p = reinterpret_cast<uchar*>(model.data()) + pos;
            TranslateFromAnsi(ttEBCDIC, p, p, end - pos + 1);
        }
        ASSERT_EQ(doc.DataSize(), model.size());
        if (i % 10 == 0) {
            ASSERT_EQ(doc.AsText(), model) << "after edit " << i << " kind " << kind;
        }
    }
    ASSERT_EQ(doc.AsText(), model);
    for (int i = int(history.size()) - 1; i >= 0; --i) {
        ASSERT_TRUE(doc.Undo());
        ASSERT_EQ(doc.DataSize(), history[i].size()) << "undo to " << i;
        if (i % 10 == 0) {
            ASSERT_EQ(doc.AsText(), history[i]) << "undo to " << i;
        }
    }
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.isModified());
}

// A digit shift rewrites the whole tail; the tails it replaced are given
// back to the file system, so the disk used stays near the data's size
// however many shifts the history holds, and undo still restores them all.
TEST_F(HexPieces, DigitShiftsKeepTheDiskUseBounded) {
    const QByteArray original = randomBytes(4 << 20, 9);
    load(original);
    const HexStore& store = HexDocumentAccess::store(doc);
    QByteArray model = original;
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(i % 3 == 2 ? doc.DeleteNibble(0, true) : doc.InsertNibble(1, i % 2));
        model = nibbleEdit(model, i % 3 == 2 ? 0 : 2 + (i % 2 ? 0 : 1), i % 3 != 2);
    }
    ASSERT_EQ(doc.AsText(), model);
    EXPECT_LT(store.diskUsage(), 3 * original.size());
    while (doc.CanUndo())
        ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.AsText(), original);
    EXPECT_LT(store.diskUsage(), 3 * original.size());
}

// A save streams the spans once: the file holds exactly the edited bytes,
// and the store keeps working (and saving) afterwards.
TEST_F(HexPieces, SaveRoundTripsEditedSpans) {
    const QByteArray original = randomBytes((5 << 20) + 7, 3);
    load(original);
    QByteArray model = original;
    QRandomGenerator gen(5);
    for (int i = 0; i < 500; ++i) {
        const qint64 pos = gen.bounded(int(model.size()));
        if (i % 2) {
            ASSERT_TRUE(doc.InsertBuffer(QByteArray(1, char(i)), pos));
            model.insert(pos, char(i));
        } else {
            doc.moveCaret(pos, 0, false, false);
            doc.dropSelection();
            ASSERT_TRUE(doc.DeleteSelection());
            model.remove(pos, 1);
        }
    }
    QString error;
    ASSERT_TRUE(doc.SaveToFile(path("out.bin"), &error)) << qPrintable(error);
    EXPECT_EQ(readFile(path("out.bin")), model);
    ASSERT_TRUE(doc.InsertBuffer("head", 0));
    ASSERT_TRUE(doc.SaveToFile(path("out.bin"), &error)) << qPrintable(error);
    EXPECT_EQ(readFile(path("out.bin")), "head" + model);
}

// A file with a second name is written in place over its old bytes: a hole
// in the data must be written as zeros there, not skipped.
TEST_F(HexPieces, SavingInPlaceWritesHolesAsZeros) {
    const qint64 size = 4 << 20;
    {
        QFile f(path("sparse.bin"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write("AB", 2), 2);
        ASSERT_TRUE(f.resize(size));
    }
    ASSERT_TRUE(doc.LoadFromFile(path("sparse.bin")));
    ASSERT_TRUE(doc.ChangeByte(0, 'Z'));
    const QByteArray old(size, 'o');
    ASSERT_TRUE(test::writeFile(path("target.bin"), old));
    ASSERT_EQ(
        ::link(QFile::encodeName(path("target.bin")).constData(), QFile::encodeName(path("alias.bin")).constData()), 0);
    QString error;
    ASSERT_TRUE(doc.SaveToFile(path("target.bin"), &error)) << qPrintable(error);
    QByteArray expected(size, '\0');
    expected[0] = 'Z';
    expected[1] = 'B';
    EXPECT_EQ(readFile(path("alias.bin")), expected);
}

} // namespace
} // namespace cm
