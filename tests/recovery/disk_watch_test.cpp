#include "recovery/ui/disk_watch.h"
#include "platform/files/safe_save.h"
#include "recovery/recovery_host.h"
#include "recovery/ui/document_journal.h"
#include "recovery/ui/recovery_feature.h"
#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

using namespace cm;
using namespace cm::test;

namespace {

class DiskWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(writeBytes(path, "first\n"));
        feature.install(host);
        watch = feature.diskWatch();
        watch->ask = [this](DocumentWindow*, bool modified) {
            asked << modified;
            return answers.isEmpty() ? DiskWatch::Answer::KeepMine : answers.takeFirst();
        };
        watch->askSave = [this](DocumentWindow*) {
            ++saveQuestions;
            return saveAnswers.isEmpty() ? DiskWatch::SaveAnswer::Cancel : saveAnswers.takeFirst();
        };
        doc = host.openFile(path);
    }
    // What sed -i does: a new file renamed over the old one.
    void rewriteByRename(const QByteArray& text) {
        QTest::qWait(20); // a different modification time
        ASSERT_TRUE(writeBytes(path + ".sedtmp", text + QByteArray(int(asked.size()), '.')));
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::rename(path + ".sedtmp", path));
    }
    bool waitForQuestion(int count) {
        return QTest::qWaitFor([&] { return asked.size() >= count; }, 3000);
    }

    QTemporaryDir dir;
    QString path = dir.filePath("watched.txt");
    RecoveryHost host{dir.filePath("Calamint.ini")};
    RecoveryFeature feature{dir.filePath("Recovery")};
    DiskWatch* watch = nullptr;
    DocumentWindow* doc = nullptr;
    QList<bool> asked;
    QList<DiskWatch::Answer> answers;
    int saveQuestions = 0;
    QList<DiskWatch::SaveAnswer> saveAnswers;
};

TEST_F(DiskWatchTest, ChangesByOtherProgramsAskEveryTimeAndReloadWhenTold) {
    answers = {DiskWatch::Answer::Reload};
    rewriteByRename("second\n");
    ASSERT_TRUE(waitForQuestion(1));
    EXPECT_FALSE(asked[0]) << "unmodified";
    EXPECT_EQ(host.reloads, 1);
    EXPECT_TRUE(doc->editor()->utf8Bytes().startsWith("second"));

    // Still watched after the rename; a modified document is asked as such.
    typeAt(doc->editor(), 0, "mine ");
    rewriteByRename("third\n");
    ASSERT_TRUE(waitForQuestion(2));
    EXPECT_TRUE(asked[1]);
    EXPECT_EQ(host.reloads, 1) << "kept mine";
    EXPECT_TRUE(doc->editor()->utf8Bytes().startsWith("mine second"));
}

TEST_F(DiskWatchTest, OwnSavesAskNothingAndTheSettingReloadsQuietly) {
    typeAt(doc->editor(), 0, "saved ");
    ASSERT_TRUE(host.saveDocument(doc));
    QTest::qWait(600);
    EXPECT_TRUE(asked.isEmpty());

    host.settingsFile().writeBool(DiskWatch::kSection, DiskWatch::kReloadKey, true);
    rewriteByRename("quiet\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.reloads == 1; }, 3000));
    EXPECT_TRUE(asked.isEmpty());
}

// Replace In Files writes under an open, unmodified document and shows the
// new text in it: not another program's change, nothing to ask.
TEST_F(DiskWatchTest, TheProgramsOwnWritesAskNothing) {
    auto ownWrite = [this](const QByteArray& text) {
        QTest::qWait(20); // a different modification time
        return safeSave(
            path, [&](QIODevice& out) { return out.write(text) == text.size(); }, {}, nullptr);
    };
    ASSERT_TRUE(ownWrite("replaced\n"));
    doc->editor()->loadUtf8("replaced\n");
    QTest::qWait(600);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(host.reloads, 0);

    // A view left behind follows the file, still without a question.
    ASSERT_TRUE(ownWrite("again\n"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.reloads == 1; }, 3000));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(doc->editor()->utf8Bytes().startsWith("again"));

    // And saving over it later asks nothing either.
    typeAt(doc->editor(), 0, "mine ");
    ASSERT_TRUE(host.saveDocument(doc));
    EXPECT_EQ(saveQuestions, 0);
    EXPECT_EQ(readBytes(path), "mine again\n");

    // Another program's write after ours is asked about as ever.
    rewriteByRename("other\n");
    EXPECT_TRUE(waitForQuestion(1));
}

TEST_F(DiskWatchTest, SavingOverAFileChangedSinceLoadingAsksFirst) {
    typeAt(doc->editor(), 0, "mine ");
    // Changed in place and saved over before the watcher has said anything.
    ASSERT_TRUE(writeBytes(path, "other program\n"));
    EXPECT_FALSE(host.saveDocument(doc)) << "cancelled";
    EXPECT_EQ(saveQuestions, 1);
    EXPECT_EQ(readBytes(path), "other program\n");
    EXPECT_TRUE(doc->isModified());

    saveAnswers = {DiskWatch::SaveAnswer::Overwrite};
    ASSERT_TRUE(host.saveDocument(doc));
    EXPECT_EQ(readBytes(path), "mine first\n");
    // Our own save is the new base: the next one asks nothing.
    typeAt(doc->editor(), 0, "again ");
    ASSERT_TRUE(host.saveDocument(doc));
    EXPECT_EQ(saveQuestions, 2);

    // Keeping mine when told of a change answers for that version too.
    typeAt(doc->editor(), 0, "more ");
    rewriteByRename("third\n");
    ASSERT_TRUE(waitForQuestion(1));
    ASSERT_TRUE(host.saveDocument(doc));
    EXPECT_EQ(saveQuestions, 2);
    EXPECT_EQ(readBytes(path), "more again mine first\n");
}

TEST_F(DiskWatchTest, ADeletedFileIsNoticedWhileTheWindowStaysActive) {
    // No re-activation of the program: the watch alone sees it.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return doc->isModified(); }, 3000)) << "marked unsaved";
    EXPECT_EQ(doc->notes(), "deleted on disk");
    ASSERT_FALSE(host.hints.isEmpty());
    EXPECT_TRUE(host.hints.last().contains("was deleted")) << host.hints.last().toStdString();
    EXPECT_EQ(doc->editor()->utf8Bytes(), "first\n") << "nothing lost";
    EXPECT_TRUE(asked.isEmpty()) << "no question for a deletion";
    // The text exists only here now: it went into a recovery record.
    feature.journalOf(doc)->flushNow();
    EXPECT_FALSE(feature.journalOf(doc)->recordPath().isEmpty());
    EXPECT_EQ(QDir(dir.filePath("Recovery")).entryList({"*.cmj"}, QDir::Files).size(), 1);

    // Saving puts the file back; the note goes, the record too.
    ASSERT_TRUE(host.saveDocument(doc));
    EXPECT_EQ(readBytes(path), "first\n");
    EXPECT_TRUE(doc->notes().isEmpty());
    EXPECT_FALSE(doc->isModified());
    EXPECT_TRUE(QDir(dir.filePath("Recovery")).entryList({"*.cmj"}, QDir::Files).isEmpty());
}

TEST_F(DiskWatchTest, AFileSwappedForALinkIsNotSavedThroughWithoutTheQuestion) {
    typeAt(doc->editor(), 0, "mine ");
    // Another file of the same size and time, and the document's name made
    // a link to it: size and time alone cannot tell.
    const QString other = dir.filePath("other.txt");
    ASSERT_TRUE(writeBytes(other, "OTHER\n"));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(other).constData(), times, 0), 0);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::link(other, path));
    EXPECT_FALSE(host.saveDocument(doc)) << "cancelled";
    EXPECT_EQ(saveQuestions, 1);
    EXPECT_EQ(readBytes(other), "OTHER\n");
}

} // namespace
