/*
 * Tests the results dock and the Find/Replace in Files dialog against a stub host. FakeHost
 * returns null or empty from nearly every method and records each open request as "file @ line",
 * or "@ -" when no line is given; commands() aborts. The dock tests cover appending, copying,
 * clearing, opening a file on double-click, and a million appended rows. The dialog test accepts
 * once with a relative folder and once with a real one, then builds a second dialog on the same
 * IniFile to read the saved values back.
 */
#include "search/ui/results_dock.h"

#include "platform/storage/ini_file.h"
#include "search/ui/files_dialog.h"
#include "support/file_fixtures.h"

#include "platform/shell/feature_host.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMainWindow>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace cm {
namespace {

// Records what the dock asks of the main window.
class FakeHost : public FeatureHost {
public:
    QMainWindow* window() override { return nullptr; }
    CommandRegistry& commands() override { std::abort(); }
    IniFile& settingsFile() override { return ini; }
    bool noConfirmation() const override { return true; }
    DocumentWindow* activeDocument() override { return nullptr; }
    QList<DocumentWindow*> documents() override { return {}; }
    DocumentWindow* openFile(const QString& f) override {
        opened << f + " @ -";
        return nullptr;
    }
    DocumentWindow* openFileAtLine(const QString& f, int line) override {
        opened << f + " @ " + QString::number(line);
        return nullptr;
    }
    DocumentWindow* newDocument() override { return nullptr; }
    bool saveDocument(DocumentWindow*) override { return false; }
    bool closeDocument(DocumentWindow*) override { return false; }
    void showHint(const QString&) override {}
    void addDock(QDockWidget*, Qt::DockWidgetArea) override {}
    ResultsOutput* results() override { return nullptr; }
    void setResults(ResultsOutput*) override {}
    void reportUnexpectedError(const QString&) override {}
    void updateCommandStates() override {}

    IniFile ini;
    QStringList opened;
};

TEST(ResultsDock, AppendsCopiesClearsAndOpensLines) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/a (1).txt";
    ASSERT_TRUE(test::writeBytes(file, "x\n"));
    FakeHost host;
    ResultsDock dock(host);
    EXPECT_EQ(dock.objectName(), "ResultsWin");
    EXPECT_EQ(dock.windowTitle(), "Results/Output Window");
    QTableView* list = dock.findChild<QTableView*>("ResultsList");
    ASSERT_TRUE(list);
    // The file name has a space and parentheses, so "(0)" must be taken as the line mark and not
    // as part of the name.
    dock.append({" ", file + " (0): x"});
    dock.append({"b"});
    EXPECT_EQ(dock.lines(), QStringList({" ", file + " (0): x", "b"}));

    QApplication::clipboard()->setText("old");
    dock.copyToClipboard();
    // Copy joins the lines with "\r\n" and adds no trailing line break.
    EXPECT_EQ(QApplication::clipboard()->text(), " \r\n" + file + " (0): x\r\nb");

    dock.resize(600, 300);
    dock.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock));
    const QRect rect = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(host.opened, QStringList({file + " @ 1"}));
    dock.openLine(2); // no file, no line: nothing
    dock.openLine(0);
    EXPECT_EQ(host.opened.size(), 1);

    dock.clear();
    EXPECT_TRUE(dock.lines().isEmpty());
    QApplication::clipboard()->setText("kept");
    dock.copyToClipboard(); // nothing to copy: the clipboard stays
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

// 100 batches of 10000 rows must all reach the model, 1000000 rows in all.
TEST(ResultsDock, MillionLinesAppendInBatches) {
    FakeHost host;
    ResultsDock dock(host);
    QStringList batch;
    for (int i = 0; i < 10000; ++i)
        batch << QString("/tmp/f.txt (%1): line").arg(i);
    for (int i = 0; i < 100; ++i)
        dock.append(batch);
    EXPECT_EQ(dock.list()->model()->rowCount(), 1000000);
}

TEST(FilesDialog, SettingsComeBackAndBadFoldersAreRefused) {
    FakeHost host;
    QTemporaryDir dir;
    {
        FilesDialog form(FilesDialog::Kind::Replace, host.ini);
        form.findChild<QComboBox*>("FindCombo")->setCurrentText("needle, with comma");
        form.findChild<QComboBox*>("ReplaceCombo")->setCurrentText("pin");
        form.findChild<QComboBox*>("DirCombo")->setCurrentText("relative/dir");
        form.findChild<QCheckBox*>("MatchCase")->setChecked(true);
        // The refusal for a relative folder is modal. This queued call runs inside its event loop
        // and closes it, so the accept call below returns.
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        form.accept();
        EXPECT_FALSE(form.confirmed());
        form.findChild<QComboBox*>("DirCombo")->setCurrentText(dir.path());
        form.accept();
        EXPECT_TRUE(form.confirmed());
    }
    // The comma in the search text survives the save whole, and the second dialog lists it as its
    // first history entry.
    EXPECT_EQ(host.ini.readString("ReplaceInFiles", "FindCombo_Text"), "needle, with comma");
    FilesDialog again(FilesDialog::Kind::Replace, host.ini);
    EXPECT_EQ(again.findText(), "needle, with comma");
    EXPECT_EQ(again.replaceText(), "pin");
    EXPECT_EQ(again.directory(), dir.path());
    EXPECT_TRUE(again.matchCase());
    EXPECT_EQ(again.findChild<QComboBox*>("FindCombo")->itemText(0), "needle, with comma");
}

} // namespace
} // namespace cm
