/*
 * Drives FilesDialog through child widgets found by object name and checks what it reports and
 * stores. Enter keeps the typed folder and search text rather than a listed suggestion. Closing
 * writes the combo texts into the IniFile under the section for the dialog's kind. Both kinds
 * carry a Help button whose topic has a help page, and a Browse button. Histories are seeded by
 * writing encoded item lists into the IniFile before the dialog is constructed.
 */
#include "search/ui/files_dialog.h"
#include "platform/desktop/help_pages.h"
#include "platform/storage/ini_file.h"
#include "platform/widgets/help_button.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace cm;

namespace {

// Returns null when no child has that object name, so callers that dereference the result rely on
// the dialog naming its combos FindCombo and DirCombo.
QComboBox* box(FilesDialog& form, const char* name) {
    return form.findChild<QComboBox*>(QLatin1String(name));
}

// Types into a combo box as the user would and presses Enter until the dialog closes.
void typeAndEnter(FilesDialog& form, QComboBox* combo, const QString& text) {
    // Focus goes to the combo first so that the Return presses below, sent to
    // QApplication::focusWidget(), reach it or whatever widget focus then moves to.
    combo->setFocus();
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), text);
    // At most three presses, and the loop stops once the dialog hides; the cap keeps a dialog that
    // never closes from looping forever, leaving the confirmed() check to fail.
    for (int i = 0; i < 3 && form.isVisible(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

} // namespace

// The lists may suggest, but Enter takes the folder and the text as typed:
// a listed subfolder, or a listed text that only differs by case, never
// stands in for them.
TEST(FilesDialog, EnterKeepsWhatWasTypedOverListedSuggestions) {
    QTemporaryDir dir;
    const QString work = dir.filePath(QStringLiteral("work"));
    // Both work/sub and a sibling Work exist, so a lookup that completes by prefix or ignores case
    // has a real listed folder it could pick instead of work.
    ASSERT_TRUE(QDir().mkpath(work + QStringLiteral("/sub")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Work"))));
    IniFile ini;
    // The folder history holds only the two decoys, never the path that is typed.
    ini.writeString(QStringLiteral("ReplaceInFiles"), QStringLiteral("DirCombo_Items"),
                    encodeItems({work + QStringLiteral("/sub"), dir.filePath(QStringLiteral("Work"))}));
    // "needles" extends the typed text and "Needle" differs from it only by case.
    ini.writeString(QStringLiteral("ReplaceInFiles"), QStringLiteral("FindCombo_Items"),
                    encodeItems({QStringLiteral("needles"), QStringLiteral("Needle")}));

    FilesDialog form(FilesDialog::Kind::Replace, ini);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The find text is typed without Enter; the Enter in the folder combo closes the dialog
    // carrying both values.
    QTest::keyClicks(box(form, "FindCombo")->lineEdit(), QStringLiteral("needle"));
    typeAndEnter(form, box(form, "DirCombo"), work);
    EXPECT_TRUE(form.confirmed());
    EXPECT_EQ(form.directory(), work);
    EXPECT_EQ(form.findText(), QStringLiteral("needle"));
}

TEST(FilesDialog, ValuesAreWrittenToTheFileWhenTheDialogCloses) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Calamint.ini"));
    // Unlike the default-constructed IniFile in the other tests, this one is tied to a path, so
    // the values can be read back from the file.
    IniFile ini(path);
    {
        // The dialog lives only inside this block, so the read below happens after it is gone.
        FilesDialog form(FilesDialog::Kind::Find, ini);
        box(form, "FindCombo")->setCurrentText(QStringLiteral("needle"));
        box(form, "DirCombo")->setCurrentText(dir.path());
        form.reject(); // Close saves too
    }
    // A fresh IniFile on the same path reads the file back; for Kind::Find the keys sit under
    // SearchInFiles, where the Replace test seeded ReplaceInFiles.
    const IniFile onDisk(path);
    EXPECT_EQ(onDisk.readString(QStringLiteral("SearchInFiles"), QStringLiteral("FindCombo_Text")),
              QStringLiteral("needle"));
    EXPECT_EQ(onDisk.readString(QStringLiteral("SearchInFiles"), QStringLiteral("DirCombo_Text")), dir.path());
}

TEST(FilesDialog, HelpAndBrowseButtons) {
    IniFile ini;
    // CM_TEST_DATA_DIR is a string macro, so it joins the literal next to it into one path.
    const QString helpFolder = QStringLiteral(CM_TEST_DATA_DIR "/../resources/help");
    // Each dialog kind is paired with the help topic it must carry.
    for (auto [kind, topic] : {std::pair{FilesDialog::Kind::Find, "FindInFilesDialog"},
                               std::pair{FilesDialog::Kind::Replace, "ReplaceInFilesDialog"}}) {
        FilesDialog form(kind, ini);
        auto* help = form.findChild<QPushButton*>(QStringLiteral("HelpBtn"));
        // Streaming topic names the failing kind, since the loop runs the same checks twice.
        ASSERT_TRUE(help) << topic;
        EXPECT_EQ(help->text(), QStringLiteral("Help"));
        EXPECT_EQ(help->property(kHelpTopicProperty).toString(), QLatin1String(topic));
        EXPECT_TRUE(hasHelpPage(helpFolder, QLatin1String(topic))) << topic;
        EXPECT_TRUE(form.findChild<QPushButton*>(QStringLiteral("BrowseBtn")));
    }
}
