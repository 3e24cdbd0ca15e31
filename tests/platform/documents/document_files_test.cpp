/*
 * Tests the document file layer. loadTextDocument reads a file into UTF-8 text plus a TextFormat
 * giving its encoding and line ending. saveTextDocument, or the interactive writeDocument, writes
 * it back and can make a backup first. The write step asks a SaveQuestions object when the
 * encoding cannot hold the text, when the backup fails and when writing fails; refused or failed
 * saves leave the target unchanged. Smaller helpers plan how to open a path, find open documents,
 * check rename targets, end lines and spot open documents whose files are gone.
 */
#include "platform/documents/document_files.h"
#include "platform/documents/deleted_file_check.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// Gives each test its own temporary folder. write returns the full path; read returns <missing>
// for an absent file, so absence differs from empty content.
class DocumentFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString write(const QString& name, const QByteArray& data) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return dir.filePath(name);
    }
    QByteArray read(const QString& name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(DocumentFiles, OpenAndSaveUneditedIsByteIdentical) {
    // Each sample must survive loading and an unchanged save byte for byte. They cover mixed line
    // endings, an embedded NUL, a UTF-8 BOM, UTF-16 little-endian with a BOM, UTF-8 with one
    // invalid byte, and an empty file.
    const QByteArray samples[] = {
        QByteArray("mixed\r\nline\nends\rand no final break"),
        QByteArray("nul \0 inside\n", 13),
        QByteArray("\xEF\xBB\xBF"
                   "bom\r\n"),
        QByteArray("\xFF\xFE"
                   "a\0\r\0\n\0",
                   8),
        QByteArray("mostly UTF-8 \xC3\xA9 with one bad \xE9 byte\n"),
        QByteArray(),
    };
    int i = 0;
    for (const QByteArray& bytes : samples) {
        const QString path = write(QStringLiteral("f%1 $x;'q'.txt").arg(i++), bytes);
        const cm::LoadedText loaded = cm::loadTextDocument(path);
        ASSERT_EQ(loaded.status, cm::ReadStatus::Ok);
        // The request writes back exactly the loaded text and format with backup on, so any byte
        // change would come from the round trip itself.
        cm::SaveRequest request{path, loaded.utf8, loaded.format, true, ".BAK"};
        const cm::SaveResult saved = cm::saveTextDocument(request);
        ASSERT_EQ(saved.status, cm::SaveStatus::Ok) << saved.error.toStdString();
        EXPECT_EQ(read(QFileInfo(path).fileName()), bytes) << bytes.toHex().toStdString();
    }
}

TEST_F(DocumentFiles, PlanOpen) {
    const QString text = write("t.txt", "hello\n");
    const QString bin = write("b.bin", QByteArray(64, '\0'));
    const QList<cm::OpenDocumentRef> open = {{text, false}};
    using P = cm::OpenPlan;
    EXPECT_EQ(cm::planOpen(open, dir.filePath("nope"), false, false).action, P::DoesNotExist);
    // A folder counts as not existing. A path containing /./ still matches the open document at
    // index 0.
    EXPECT_EQ(cm::planOpen(open, dir.path(), false, false).action, P::DoesNotExist);
    const P again = cm::planOpen(open, dir.path() + "/./t.txt", false, false);
    EXPECT_EQ(again.action, P::AlreadyOpen);
    EXPECT_EQ(again.openIndex, 0);
    EXPECT_EQ(cm::planOpen({}, text, true, true).action, P::LoadText);
    // A file of NUL bytes is treated as binary. With the third argument false the plan asks the
    // user; with it true the file loads as hex.
    EXPECT_EQ(cm::planOpen({}, bin, false, false).action, P::AskBinary);
    EXPECT_EQ(cm::planOpen({}, bin, true, false).action, P::LoadHex);
    // Root can read a file that has no permissions, so the unreadable case runs only for other
    // users.
    if (::geteuid() != 0) {
        QFile::setPermissions(text, QFileDevice::Permissions());
        EXPECT_EQ(cm::planOpen({}, text, false, false).action, P::Unreadable);
    }
}

// Scripted answers to the save questions. asked records each question in order, so tests can check
// which ones were put and in what sequence.
struct ScriptedQuestions : cm::SaveQuestions {
    bool withoutBackup = false;
    bool asUtf8 = false;
    QStringList asked;
    bool saveWithoutBackup(const QString&, const QString& backup) override {
        asked << "backup " + QFileInfo(backup).fileName();
        return withoutBackup;
    }
    bool saveAsUtf8(const QString&, cm::TextEncoding encoding) override {
        asked << "encode " + cm::encodingName(encoding);
        return asUtf8;
    }
    void saveFailed(const QString& target, const QString& reason) override {
        asked << "failed " + QFileInfo(target).fileName();
        failureReason = reason;
    }
    QString failureReason;
};

TEST_F(DocumentFiles, WriteStepAsksAndRetries) {
    // A folder named w.BAK sits where the backup would go, so making the backup fails.
    ASSERT_TRUE(QDir(dir.path()).mkdir("w.BAK"));
    const QString path = write("w.txt", "old");
    cm::TextFormat ansi;
    ansi.encoding = cm::TextEncoding::Ansi;
    const cm::SaveRequest request{path, "\xE2\x9C\x93", ansi, true, ".BAK"};

    ScriptedQuestions no;
    cm::TextFormat written;
    // Declining UTF-8 stops before any backup question. Accepting UTF-8 but declining to save
    // without a backup stops next. Only two yes answers write the file, and written then reports
    // UTF-8.
    EXPECT_FALSE(cm::writeDocument(request, no, &written));
    EXPECT_EQ(no.asked, QStringList{"encode ANSI"});
    EXPECT_EQ(read("w.txt"), "old");

    ScriptedQuestions utf8Only;
    utf8Only.asUtf8 = true;
    EXPECT_FALSE(cm::writeDocument(request, utf8Only, &written));
    EXPECT_EQ(utf8Only.asked, (QStringList{"encode ANSI", "backup w.BAK"}));
    EXPECT_EQ(read("w.txt"), "old");

    ScriptedQuestions yes;
    yes.asUtf8 = yes.withoutBackup = true;
    EXPECT_TRUE(cm::writeDocument(request, yes, &written));
    EXPECT_EQ(written.encoding, cm::TextEncoding::Utf8);
    EXPECT_EQ(read("w.txt"), "\xE2\x9C\x93");

    ScriptedQuestions failing;
    // A target in a missing folder reaches saveFailed, and the reason carries the system error
    // text.
    EXPECT_FALSE(cm::writeDocument({dir.filePath("missing/x.txt"), "x", {}, false, ".BAK"}, failing, &written));
    EXPECT_EQ(failing.asked, QStringList{"failed x.txt"});
    EXPECT_TRUE(failing.failureReason.contains("No such file or directory")) << failing.failureReason.toStdString();
}

TEST_F(DocumentFiles, LoadRefusesWhatIsNotARegularFile) {
    // A folder is reported as Missing, like an absent file.
    EXPECT_EQ(cm::loadTextDocument(dir.path()).status, cm::ReadStatus::Missing);
    EXPECT_EQ(cm::loadTextDocument(dir.filePath("gone")).status, cm::ReadStatus::Missing);
}

TEST_F(DocumentFiles, SaveFailuresLeaveTheFileAlone) {
    const QString path = write("ansi.txt", "caf\xE9\n");
    cm::LoadedText loaded = cm::loadTextDocument(path);
    ASSERT_EQ(loaded.format.encoding, cm::TextEncoding::Ansi);

    // A character ANSI cannot hold: nothing is written.
    cm::SaveRequest request{path, loaded.utf8 + "\xE2\x9C\x93", loaded.format, true, ".BAK"};
    EXPECT_EQ(cm::saveTextDocument(request).status, cm::SaveStatus::Unencodable);
    EXPECT_EQ(read("ansi.txt"), "caf\xE9\n");
    EXPECT_EQ(read("ansi.BAK"), "<missing>");
    request.format.encoding = cm::TextEncoding::Utf8; // the caller's "save as UTF-8" answer
    ASSERT_EQ(cm::saveTextDocument(request).status, cm::SaveStatus::Ok);
    // The UTF-8 save also re-encodes the existing E9 byte as C3 A9, while the backup keeps the
    // original ANSI bytes.
    EXPECT_EQ(read("ansi.txt"), "caf\xC3\xA9\n\xE2\x9C\x93");
    EXPECT_EQ(read("ansi.BAK"), "caf\xE9\n");

    // The backup cannot be made: nothing is written, the name is reported.
    ASSERT_TRUE(QDir(dir.path()).mkdir("blocked.BAK"));
    const QString blocked = write("blocked.txt", "keep me");
    const cm::SaveResult r = cm::saveTextDocument({blocked, "new", {}, true, ".BAK"});
    EXPECT_EQ(r.status, cm::SaveStatus::BackupFailed);
    EXPECT_EQ(r.backupName, dir.filePath("blocked.BAK"));
    EXPECT_EQ(read("blocked.txt"), "keep me");
    // With backup off, the same save succeeds past the blocked backup name.
    EXPECT_EQ(cm::saveTextDocument({blocked, "new", {}, false, ".BAK"}).status, cm::SaveStatus::Ok);

    EXPECT_EQ(cm::saveTextDocument({dir.filePath("no/folder/x.txt"), "x", {}, false, ".BAK"}).status,
              cm::SaveStatus::Failed);
}

TEST_F(DocumentFiles, SaveDecisions) {
    const QString existing = write("there.txt", "x");
    // For an existing file the backup follows the first flag, and a new file gets none even with
    // both flags set.
    EXPECT_FALSE(cm::saveMakesBackup(false, false, existing));
    EXPECT_TRUE(cm::saveMakesBackup(true, false, existing));
    EXPECT_TRUE(cm::saveMakesBackup(true, true, existing));
    EXPECT_FALSE(cm::saveMakesBackup(true, true, dir.filePath("new.txt")));

    // The first flag always forces Save As; otherwise the second flag chooses between Save and
    // Skip.
    EXPECT_EQ(cm::saveAllAction(true, false), cm::SaveAllAction::SaveAs);
    EXPECT_EQ(cm::saveAllAction(true, true), cm::SaveAllAction::SaveAs);
    EXPECT_EQ(cm::saveAllAction(false, true), cm::SaveAllAction::Save);
    EXPECT_EQ(cm::saveAllAction(false, false), cm::SaveAllAction::Skip);

    cm::UntitledCounter counter;
    EXPECT_EQ(counter.next(), "Untitled1");
    EXPECT_EQ(counter.next(), "Untitled2");
    EXPECT_EQ(counter.next(), "Untitled3"); // closing earlier ones frees no number
}

TEST_F(DocumentFiles, FindOpenDocument) {
    // Paths match after dot segments and doubled slashes are resolved, but case still counts. The
    // untitled entry is passed over, so the real file named Untitled1 in the current folder is
    // found.
    const QList<cm::OpenDocumentRef> docs = {{"Untitled1", true},
                                             {"/w/a.txt", false},
                                             {"/w/sub/../b.txt", false},
                                             {QDir::currentPath() + "/Untitled1", false}};
    EXPECT_EQ(cm::findOpenDocument(docs, "/w/a.txt"), 1);
    EXPECT_EQ(cm::findOpenDocument(docs, "/w//b.txt"), 2);
    EXPECT_EQ(cm::findOpenDocument(docs, "/w/A.txt"), -1);
    EXPECT_EQ(cm::findOpenDocument(docs, "Untitled1"), 3); // the file on disk, not the untitled document
    EXPECT_EQ(cm::findOpenDocument(docs, ""), -1);
}

TEST_F(DocumentFiles, Rename) {
    const QString a = write("a.txt", "A");
    write("taken.txt", "T");
    // The new name stays in the same folder. Empty names, dot entries, names with a slash and
    // absolute paths all give an empty target.
    EXPECT_EQ(cm::renameTarget(a, "b c.txt"), dir.filePath("b c.txt"));
    for (const char* refused : {"", ".", "..", "sub/x.txt", "/abs"})
        EXPECT_TRUE(cm::renameTarget(a, QString::fromUtf8(refused)).isEmpty()) << refused;

    // Renaming onto an existing file, or onto the file itself, fails and leaves both files in
    // place.
    EXPECT_FALSE(cm::renameDocumentFile(a, dir.filePath("taken.txt")));
    EXPECT_EQ(read("taken.txt"), "T");
    EXPECT_EQ(read("a.txt"), "A");
    EXPECT_FALSE(cm::renameDocumentFile(a, a));
    EXPECT_TRUE(cm::renameDocumentFile(a, cm::renameTarget(a, "né $1.txt")));
    EXPECT_EQ(read("né $1.txt"), "A");
    EXPECT_EQ(read("a.txt"), "<missing>");
}

TEST_F(DocumentFiles, TerminatedLines) {
    using cm::LineEnding;
    // Each line, including the last, ends with the requested terminator, whatever ending it had.
    // Empty input stays empty.
    EXPECT_EQ(cm::asTerminatedLines("", LineEnding::CRLF), "");
    EXPECT_EQ(cm::asTerminatedLines("a", LineEnding::CRLF), "a\r\n");
    EXPECT_EQ(cm::asTerminatedLines("a\nb\r\nc\rd\n", LineEnding::LF), "a\nb\nc\nd\n");
    EXPECT_EQ(cm::asTerminatedLines("a\n\nb", LineEnding::CR), "a\r\rb\r");
}

TEST_F(DocumentFiles, DeletedFileCheck) {
    const QString kept = write("kept.txt", "x");
    const QString goneA = dir.filePath("goneA.txt");
    const QString goneB = dir.filePath("goneB.txt");
    ASSERT_TRUE(QDir(dir.path()).mkdir("nowAFolder"));
    const QList<cm::OpenDocumentRef> docs = {
        {goneA, false}, {kept, false}, {"Untitled4", true}, {goneB, false}, {dir.filePath("nowAFolder"), false}};
    // The check asks about missing or non-file documents from the last index to the first and
    // skips untitled ones. A nested run from inside the question returns false. Only documents the
    // answer does not keep reach the close callback.
    cm::DeletedFileCheck check;
    QStringList asked;
    QList<int> closed;
    bool nestedRan = true;
    const bool ran = check.run(
        docs,
        [&](const QString& name) {
            asked << QFileInfo(name).fileName();
            // The question box reactivates the program: the check must not nest.
            nestedRan = check.run(
                docs, [](const QString&) { return false; }, [](int) {});
            return name != goneB; // keep A and the folder, close B
        },
        [&](int index) { closed << index; });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(nestedRan);
    EXPECT_EQ(asked, (QStringList{"nowAFolder", "goneB.txt", "goneA.txt"}));
    EXPECT_EQ(closed, QList<int>{3});
    EXPECT_FALSE(check.isRunning());
}

} // namespace

TEST_F(DocumentFiles, LoadStepTakesPreloadedBytesAndConvertsBinaryForms) {
    const QString path = write("f.dfm", "on disk\n");
    const QByteArray dropped("dropped\r\n");
    // The second argument carries bytes that were already read plus a flag. When bytes are given,
    // they are used instead of reading the file again.
    const cm::LoadedText fromDrop = cm::loadTextDocument(path, {&dropped, false});
    EXPECT_EQ(fromDrop.utf8, dropped); // the worker's bytes, not a second read
    EXPECT_EQ(fromDrop.format.lineEnding, cm::LineEnding::CRLF);

    // A binary form becomes its text form, saved back as UTF-8; a text form stays.
    const QByteArray form(
        "TPF0\x06TForm1\x05"
        "Form1\x00\x00",
        19);
    const QString formPath = write("g.dfm", form);
    // With the flag set, a binary form becomes its text form, marked UTF-8 so a save writes text.
    // A text file of the same kind stays as it is, and without the flag no conversion happens.
    const cm::LoadedText converted = cm::loadTextDocument(formPath, {nullptr, true});
    ASSERT_EQ(converted.status, cm::ReadStatus::Ok);
    EXPECT_TRUE(converted.utf8.startsWith("object Form1: TForm1")) << converted.utf8.toStdString();
    EXPECT_EQ(converted.format.encoding, cm::TextEncoding::Utf8);
    EXPECT_EQ(cm::loadTextDocument(path, {nullptr, true}).utf8, "on disk\n");
    EXPECT_NE(cm::loadTextDocument(formPath).utf8, converted.utf8);
}

TEST_F(DocumentFiles, RawBytesGoThroughTheSameWriteStepAndBackup) {
    const QString path = write("data.bin", QByteArray("\x00\x01old", 5));
    ASSERT_TRUE(QDir(dir.path()).mkdir("blocked.BAK"));
    const QString blocked = write("blocked.bin", "keep");
    cm::SaveRequest request{path, {}, {}, true, ".BAK"};
    // The raw writer's bytes skip text encoding, so no encoding question comes up even though the
    // format says ANSI.
    request.format.encoding = cm::TextEncoding::Ansi; // never applied to raw bytes
    request.raw = [](QIODevice& out, QString*) { return out.write(QByteArray("\xE2\x00new", 5)) == 5; };

    ScriptedQuestions never;
    cm::TextFormat written;
    ASSERT_TRUE(cm::writeDocument(request, never, &written));
    EXPECT_TRUE(never.asked.isEmpty());
    EXPECT_EQ(read("data.bin"), QByteArray("\xE2\x00new", 5));
    EXPECT_EQ(read("data.BAK"), QByteArray("\x00\x01old", 5));

    // A backup that cannot be made asks, exactly as a text save does.
    request.targetName = blocked;
    ScriptedQuestions no;
    EXPECT_FALSE(cm::writeDocument(request, no, &written));
    EXPECT_EQ(no.asked, QStringList{"backup blocked.BAK"});
    EXPECT_EQ(read("blocked.bin"), "keep");

    // A writer that fails leaves the file alone and reports.
    request.targetName = path;
    request.makeBackup = false;
    // The writer's error text goes to saveFailed, and the file keeps its earlier content.
    request.raw = [](QIODevice&, QString* error) {
        *error = "disk gone";
        return false;
    };
    ScriptedQuestions failing;
    EXPECT_FALSE(cm::writeDocument(request, failing, &written));
    EXPECT_EQ(failing.asked, QStringList{"failed data.bin"});
    EXPECT_EQ(read("data.bin"), QByteArray("\xE2\x00new", 5));
}
