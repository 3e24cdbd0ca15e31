/*
 * Tests end to end how the recovery feature runs across program instances. An Instance pairs a
 * RecoveryHost with a RecoveryFeature on a shared Recovery folder. Ending an Instance's scope
 * without closing its documents leaves its records behind, as a killed process would. The next
 * Instance offers them through offerRecovery and a form, reopens them with recover or deletes them
 * with discard. Each test checks which records and lock files remain in the folder.
 */
#include "recovery/ui/recovery_feature.h"
#include "recovery/core/record_store.h"
#include "recovery/recovery_host.h"
#include "recovery/ui/document_journal.h"
#include "recovery/ui/recovery_dialog.h"
#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace cm;
using namespace cm::test;

namespace {

void type(Editor* e, qint64 pos, const char* text) {
    typeAt(e, pos, text);
}

// One program instance: a host and the recovery feature.
struct Instance {
    // Every Instance on the same dir uses the same settings file and Recovery folder, so a later
    // one finds an earlier one's records.
    explicit Instance(const QString& dir) : host(dir + "/Calamint.ini"), feature(dir + "/Recovery") {
        feature.install(host);
    }
    RecoveryHost host;
    RecoveryFeature feature;
    // What a crash leaves: written records, nothing closed.
    void flushAll() {
        for (DocumentWindow* d : host.documents())
            feature.journalOf(d)->flushNow();
    }
};

class RecoveryFeatureTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }
    QStringList records() const { return QDir(dir.filePath("Recovery")).entryList({"*.cmj"}, QDir::Files); }
};

TEST_F(RecoveryFeatureTest, CrashedInstanceTextComesBackModified) {
    QByteArray big(1100 * 1024, 'a'); // beyond the snapshot size: edits only
    // A newline at every 81st byte makes lines of 80 characters.
    for (qsizetype i = 80; i < big.size(); i += 81)
        big[i] = '\n';
    ASSERT_TRUE(writeBytes(file("big.txt"), big));
    ASSERT_TRUE(writeBytes(file("small.txt"), "one\ntwo\n"));
    QByteArray bigEdited = big;
    // The delete position counts the 3 inserted bytes, as the editor's does below.
    bigEdited.insert(100, "XYZ");
    bigEdited.remove(5000, 10);
    {
        // Destroyed without closing its documents: what a killed process leaves.
        Instance crashed(dir.path());
        DocumentWindow* untitled = crashed.host.newDocument();
        type(untitled->editor(), 0, "typed before the crash");
        DocumentWindow* large = crashed.host.openFile(file("big.txt"));
        type(large->editor(), 100, "XYZ");
        // Deletes 10 bytes starting at 5000.
        large->editor()->SendScintilla(QsciScintillaBase::SCI_DELETERANGE, 5000, 10);
        DocumentWindow* small = crashed.host.openFile(file("small.txt"));
        type(small->editor(), 4, "2 ");
        crashed.flushAll();
        // Typed after the last flush, so it must not show up in the recovered text.
        type(untitled->editor(), 0, "unflushed ");
        EXPECT_EQ(records().size(), 3);

        // A running instance's records are not for anyone else.
        Instance other(dir.path());
        other.feature.offerRecovery();
        EXPECT_EQ(other.feature.recoveryForm(), nullptr);
    }
    // Another program changed the small file meanwhile: its text is kept whole.
    ASSERT_TRUE(writeBytes(file("small.txt"), "changed elsewhere\n"));

    Instance next(dir.path());
    next.feature.offerRecovery();
    RecoveryForm* form = next.feature.recoveryForm();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->rowCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // Row 0 three times yields all three documents, in any order; the branches below tell them
        // apart.
        DocumentWindow* doc = next.feature.recover(0);
        ASSERT_NE(doc, nullptr);
        EXPECT_TRUE(doc->isModified());
        const QByteArray text = doc->editor()->utf8Bytes();
        if (doc->isUntitled())
            EXPECT_EQ(text, "typed before the crash");
        else if (doc->fileName().endsWith("big.txt"))
            EXPECT_TRUE(text == bigEdited) << "big text differs";
        else
            EXPECT_EQ(text, "one\n2 two\n");
    }
    EXPECT_TRUE(next.host.errors.isEmpty()) << next.host.errors.join("\n").toStdString();
    // The old records are gone; the recovered documents keep records of their own.
    next.flushAll();
    // Three records again, now written by the recovered documents.
    EXPECT_EQ(records().size(), 3);
    for (DocumentWindow* d : next.host.documents())
        next.host.closeDocument(d);
    // Closing a document removes its record.
    EXPECT_TRUE(records().isEmpty());
}

TEST_F(RecoveryFeatureTest, CleanSaveCloseOrUndoLeavesNoRecord) {
    ASSERT_TRUE(writeBytes(file("a.txt"), "abc\n"));
    Instance app(dir.path());
    DocumentWindow* doc = app.host.openFile(file("a.txt"));
    type(doc->editor(), 0, "x");
    app.flushAll();
    ASSERT_EQ(records().size(), 1);
    // A save leaves the document clean, and its record goes away.
    ASSERT_TRUE(app.host.saveDocument(doc));
    EXPECT_TRUE(records().isEmpty());

    type(doc->editor(), 0, "y");
    app.flushAll();
    doc->editor()->undo();
    ASSERT_FALSE(doc->isModified());
    QTest::qWait(2300); // the idle flush sees a clean document
    EXPECT_TRUE(records().isEmpty());

    type(doc->editor(), 0, "z");
    app.flushAll();
    app.host.closeDocument(doc);
    EXPECT_TRUE(records().isEmpty());
}

TEST_F(RecoveryFeatureTest, DiscardDeletesTheRecordAndTheOwnerLock) {
    {
        Instance crashed(dir.path());
        type(crashed.host.newDocument()->editor(), 0, "scratch");
        crashed.flushAll();
    }
    Instance next(dir.path());
    next.feature.offerRecovery();
    ASSERT_NE(next.feature.recoveryForm(), nullptr);
    // Discarding the only row also removes the crashed instance's lock, leaving just next's.
    next.feature.discard(0);
    EXPECT_TRUE(records().isEmpty());
    EXPECT_EQ(QDir(dir.filePath("Recovery")).entryList({"*.lock"}).size(), 1) << "only our own";
    QCoreApplication::processEvents();
}

} // namespace
