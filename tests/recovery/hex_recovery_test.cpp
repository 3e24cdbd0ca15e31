/*
 * Runs the whole recovery path for hex views. Each Instance plays one run of the program: a first
 * one edits and flushes its records, and a second one over the same directory offers recovery,
 * restores the document and saves it. Other tests switch a document between text and hex views and
 * check that its record is replaced by one of the right kind. One more checks that recovered hex
 * data of a text file survives a second crash.
 */
#include "hex/ui/hex_edit.h"
#include "hex/ui/hex_view_switch.h"
#include "recovery/core/journal_reader.h"
#include "recovery/recovery_host.h"
#include "recovery/ui/document_journal.h"
#include "recovery/ui/hex_journal.h"
#include "recovery/ui/recovery_dialog.h"
#include "recovery/ui/recovery_feature.h"
#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace cm;
using namespace cm::test;

namespace {

struct Instance {
    // The settings file and the recovery folder sit in the shared directory, so a later Instance
    // finds the records an earlier one left.
    explicit Instance(const QString& dir) : host(dir + "/Calamint.ini"), feature(dir + "/Recovery") {
        feature.install(host);
    }
    RecoveryHost host;
    RecoveryFeature feature;
    // Flushes the record of every open document, so the record files on disk are current before
    // they are counted or read.
    void flushAll() {
        for (DocumentWindow* d : host.documents())
            feature.journalOf(d)->flushNow();
    }
};

// Answers yes to both view-switch questions and ignores failures, so the switches run without
// dialogs.
struct YesToAll : ViewSwitchQuestions {
    bool continueInTextView() override { return true; }
    bool convertTextToBinary() override { return true; }
    void failed(const QString&) override {}
};

class HexRecoveryTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }
    // Record files are those ending in .cmj in the Recovery folder.
    QStringList records() const { return QDir(dir.filePath("Recovery")).entryList({"*.cmj"}, QDir::Files); }
    qint64 recordBytes() const {
        qint64 n = 0;
        for (const QString& r : records())
            n += QFileInfo(dir.filePath("Recovery/" + r)).size();
        return n;
    }
};

TEST_F(HexRecoveryTest, TypedBytesComeBackInTheHexViewAndASaveDropsTheRecord) {
    // Beyond the size kept whole: the record holds only the edits.
    QByteArray image(1536 * 1024, '\0');
    for (qsizetype i = 0; i < image.size(); i += 7)
        image[i] = char(i);
    ASSERT_TRUE(writeBytes(file("image.bin"), image));
    QByteArray expected;
    {
        Instance crashed(dir.path());
        DocumentWindow* doc = crashed.host.openFile(file("image.bin"));
        ASSERT_TRUE(doc && doc->isHexView());
        HexEdit* hex = doc->hexEdit();
        HexDocument* data = hex->document();
        // Six hex digits typed at the caret replace the first three bytes with C0 FF EE.
        QTest::keyClicks(hex, "c0ffee"); // typed over the first bytes
        // The selection end is inclusive here: bytes 1000 and 1001 are the two that the paste
        // replaces with four.
        data->setSelStart(1000);
        data->setSelEnd(1001);
        ASSERT_TRUE(hex->pasteHex("DEADBEEF")); // two bytes become four
        // Offsets 5000 through 5999 inclusive, so 1000 bytes are removed.
        data->setSelStart(5000);
        data->setSelEnd(5999);
        ASSERT_TRUE(data->DeleteSelection());
        expected = data->AsText();
        ASSERT_NE(expected, image);
        ASSERT_TRUE(expected.startsWith("\xC0\xFF\xEE"));
        crashed.flushAll();
        ASSERT_EQ(records().size(), 1);
        EXPECT_LT(recordBytes(), 4096) << "the record holds the edits, not the data";
    }
    // A new Instance over the same directory plays the next start after a crash.
    Instance next(dir.path());
    next.feature.offerRecovery();
    RecoveryForm* form = next.feature.recoveryForm();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->rowCount(), 1);
    DocumentWindow* doc = next.feature.recover(0);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->isHexView());
    HexDocument* data = doc->hexEdit()->document();
    EXPECT_TRUE(data->AsText() == expected) << "recovered bytes differ";
    EXPECT_TRUE(doc->isModified());
    EXPECT_EQ(data->undoCount(), 1) << "recovery is one step back to the file";

    next.flushAll();
    EXPECT_EQ(records().size(), 1) << "the recovered document keeps a record of its own";
    ASSERT_TRUE(next.host.saveDocument(doc));
    // A successful save removes the record, since the file now holds the data.
    EXPECT_TRUE(records().isEmpty());
    EXPECT_TRUE(readBytes(file("image.bin")) == expected);
    EXPECT_TRUE(next.host.errors.isEmpty()) << next.host.errors.join("\n").toStdString();
}

TEST_F(HexRecoveryTest, SwitchingViewsHandsTheRecordOverWithoutLosingIt) {
    Instance crashed(dir.path());
    DocumentWindow* doc = crashed.host.newDocument();
    typeAt(doc->editor(), 0, "text typed first");
    crashed.flushAll();
    ASSERT_EQ(records().size(), 1);
    const QString textRecord = records().first();

    YesToAll yes;
    // Switching to hex gives the document new data, and checkView then replaces the text record
    // with a hex one.
    ASSERT_TRUE(switchDocumentView(*doc, {}, yes));
    DocumentJournal* journal = crashed.feature.journalOf(doc);
    journal->checkView(); // what the host's viewSwitched does
    ASSERT_EQ(records().size(), 1);
    EXPECT_NE(records().first(), textRecord) << "the hex data's record replaced the text's";

    HexDocument* data = doc->hexEdit()->document();
    data->ChangeByte(0, 'T');
    journal->flushNow();
    // The new document has no file, so applying the hex record to empty bytes yields the full
    // data.
    auto record = journal::parseRecord(readBytes(dir.filePath("Recovery/" + records().first())));
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->header.hex);
    QByteArray bytes;
    ASSERT_TRUE(journal::applyRecord(*record, bytes));
    EXPECT_EQ(bytes, "Text typed first");

    // Back to the text view: its record starts with the whole text.
    ASSERT_TRUE(switchDocumentView(*doc, {}, yes));
    journal->checkView();
    ASSERT_EQ(records().size(), 1);
    record = journal::parseRecord(readBytes(dir.filePath("Recovery/" + records().first())));
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->header.hex);
    QByteArray text;
    ASSERT_TRUE(journal::applyRecord(*record, text));
    EXPECT_EQ(text, "Text typed first");
}

TEST_F(HexRecoveryTest, HexDataOfATextFileSurvivesASecondCrash) {
    // Beyond the size kept whole, so only a snapshot makes the record right.
    QByteArray text(1100 * 1024, 't');
    // A newline at offsets 80, 161 and so on, every 81 bytes, splits the 1100 KiB of 't' into
    // lines.
    for (qsizetype i = 80; i < text.size(); i += 81)
        text[i] = '\n';
    ASSERT_TRUE(writeBytes(file("notes.txt"), text));
    QByteArray expected;
    {
        Instance first(dir.path());
        DocumentWindow* doc = first.host.openFile(file("notes.txt"));
        YesToAll yes;
        ASSERT_TRUE(switchDocumentView(*doc, {}, yes));
        first.feature.journalOf(doc)->checkView();
        // Only byte 0 changes, from 't' to 'T'.
        ASSERT_TRUE(doc->hexEdit()->document()->ChangeByte(0, 'T'));
        expected = doc->hexEdit()->document()->AsText();
        first.flushAll();
    }
    // Each pass recovers the document and flushes the recovered document's own record, which the
    // next pass must recover again, as after a second crash.
    for (int crash = 0; crash < 2; ++crash) {
        Instance next(dir.path());
        next.feature.offerRecovery();
        ASSERT_NE(next.feature.recoveryForm(), nullptr);
        ASSERT_EQ(next.feature.recoveryForm()->rowCount(), 1);
        // The text file opens in its text view; the record's bytes go to its hex view.
        DocumentWindow* doc = next.feature.recover(0);
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->isHexView());
        EXPECT_TRUE(doc->hexEdit()->document()->AsText() == expected) << "after crash " << crash;
        next.flushAll();
    }
}

} // namespace
