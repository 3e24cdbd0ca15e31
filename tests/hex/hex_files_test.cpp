#include "hex_test_util.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <csignal>

using namespace cm;
using cm::test::HexDocFixture;
using cm::test::readFile;
using cm::test::writeFile;

using HexFiles = HexDocFixture;

TEST_F(HexFiles, FailedLoadKeepsDataAndName) {
    load("keep me");
    const QString name = doc.fileName();
    QString error;
    EXPECT_FALSE(doc.LoadFromFile(path("missing.bin"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(doc.LoadFromFile(dir.path(), &error)); // a folder is not a file
    const QString locked = path("locked.bin");
    ASSERT_TRUE(writeFile(locked, "secret"));
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    if (::access(QFile::encodeName(locked).constData(), R_OK) != 0) { // root reads anyway
        EXPECT_FALSE(doc.LoadFromFile(locked, &error));
    }
    EXPECT_EQ(doc.fileName(), name);
    EXPECT_EQ(doc.AsText(), QByteArray("keep me"));
}

TEST_F(HexFiles, ZeroByteFileAndReadOnlyState) {
    load(QByteArray());
    EXPECT_EQ(doc.DataSize(), 0);
    EXPECT_FALSE(doc.ReadOnlyFile());
    EXPECT_EQ(doc.AsHex(), QString());
    EXPECT_FALSE(doc.DeleteSelection());
    const QString ro = path("ro.bin");
    ASSERT_TRUE(writeFile(ro, "x"));
    QFile::setPermissions(ro, QFileDevice::ReadOwner);
    ASSERT_TRUE(doc.LoadFromFile(ro));
    if (::access(QFile::encodeName(ro).constData(), W_OK) != 0) {
        EXPECT_TRUE(doc.ReadOnlyFile());
    }
}

TEST_F(HexFiles, SaveWritesDataAndResetsState) {
    load("hello");
    ASSERT_TRUE(doc.typeHexDigit(QChar('4'))); // h -> H
    ASSERT_TRUE(doc.isModified());
    // The original disappears while open: the data lives in our own copy.
    ASSERT_TRUE(QFile::remove(path("data.bin")));
    QString error;
    ASSERT_TRUE(doc.SaveToFile(path("data.bin"), &error)) << qPrintable(error);
    EXPECT_EQ(readFile(path("data.bin")), QByteArray("Hello"));
    EXPECT_FALSE(doc.isModified());
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.isMarked(0));
    EXPECT_FALSE(doc.ReadOnlyFile());
    EXPECT_FALSE(QFile::exists(path("data.bak"))); // no backup unless asked

    doc.moveCaret(0, 0, false, false);
    ASSERT_TRUE(doc.typeHexDigit(QChar('6')));
    ASSERT_TRUE(doc.SaveToFile(path("data.bin"), &error, true));
    EXPECT_EQ(readFile(path("data.bak")), QByteArray("Hello"));
    EXPECT_EQ(readFile(path("data.bin")), QByteArray("hello"));
}

// A disk that fills up half-way (simulated by a file size limit) leaves the
// file on disk as it was and the document modified.
TEST_F(HexFiles, FailedSaveKeepsTheTargetAndTheState) {
    const QByteArray original = test::randomBytes(1 << 20, 11);
    load(original);
    const QString target = path("data.bin");
    ASSERT_TRUE(doc.typeHexDigit(QChar('4')));
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool saved = doc.SaveToFile(target, &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(doc.isModified());
    EXPECT_TRUE(doc.CanUndo());
    EXPECT_EQ(readFile(target), original);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no leftovers
    // A folder in the way of the name is refused too.
    EXPECT_FALSE(doc.SaveToFile(dir.path(), &error));
}

// A temporary folder that runs full (simulated by a file size limit):
// edits that add bytes are refused with a message and the data stays as it
// was; a delete needs no disk and still works.
TEST_F(HexFiles, FullTempFolderRefusesEditsWithoutLoss) {
    const QByteArray original = test::randomBytes(1 << 20, 5);
    load(original);
    QString reported;
    QObject::connect(&doc, &HexDocument::errorOccurred, [&](const QString& m) { reported = m; });
    doc.moveCaret(1000, 0, false, false);
    doc.moveCaret(300000, 0, false, true);
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 100 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool inserted = doc.InsertBuffer(QByteArray(200 * 1024, 'x'), 0);
    const bool converted = doc.ConvertRange(0, 299999, ttDos8, ttAnsi);
    const QByteArray afterFailures = doc.AsText();
    const bool deleted = doc.DeleteSelection();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(inserted);
    EXPECT_FALSE(converted);
    EXPECT_FALSE(reported.isEmpty());
    EXPECT_EQ(afterFailures, original);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(doc.AsText(), original.left(1000) + original.mid(300001));
    ASSERT_EQ(doc.undoCount(), 1);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.AsText(), original);
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.SelCount(), 299001);
}

namespace {
double peakResidentMiB() {
    const QList<QByteArray> lines = test::readFile(QStringLiteral("/proc/self/status")).split('\n');
    for (const QByteArray& line : lines)
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Every byte of a sparse file: data extents are read, holes read as zeros.
bool sparseContentIs(const QString& file, qint64 size, const QByteArray& head) {
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    bool ok = ::lseek(fd, 0, SEEK_END) == size;
    for (off_t pos = 0; ok && pos < size;) {
        const off_t data = ::lseek(fd, pos, SEEK_DATA);
        if (data < 0)
            break;
        off_t hole = ::lseek(fd, data, SEEK_HOLE);
        QByteArray buf(hole - data, Qt::Uninitialized);
        ok = ::pread(fd, buf.data(), buf.size(), data) == buf.size();
        for (qint64 i = 0; ok && i < buf.size(); ++i) {
            const qint64 p = data + i;
            ok = buf[i] == (p < head.size() ? head[p] : '\0');
        }
        pos = hole;
    }
    ::close(fd);
    return ok;
}
} // namespace

// A 3 GiB file costs no disk while sparse; insert streams in bounded
// chunks and holes stay holes through the store and the save.
TEST_F(HexFiles, SparseThreeGigabyteInsertAndSave) {
    const qint64 size = qint64(3) << 30;
    const QString big = path("big.img");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.write("MAGIC", 5) == 5);
        ASSERT_TRUE(f.resize(size));
    }
    ASSERT_TRUE(doc.LoadFromFile(big));
    ASSERT_EQ(doc.DataSize(), size);
    EXPECT_EQ(doc.byteAt(size - 1), 0);
    ASSERT_TRUE(doc.InsertBuffer(QByteArray("!"), 0));
    EXPECT_EQ(doc.DataSize(), size + 1);
    EXPECT_EQ(doc.byteAt(0), '!');
    EXPECT_EQ(doc.byteAt(1), 'M');
    QString error;
    ASSERT_TRUE(doc.SaveToFile(path("out.img"), &error)) << qPrintable(error);
    EXPECT_TRUE(sparseContentIs(path("out.img"), size + 1, QByteArray("!MAGIC")));
    ASSERT_TRUE(doc.InsertBuffer(QByteArray("?"), 0));
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.byteAt(0), '!');
    EXPECT_EQ(doc.DataSize(), size + 1);
    // Nothing close to the data's size was ever held in memory.
    EXPECT_LT(peakResidentMiB(), 1024.0);
}
