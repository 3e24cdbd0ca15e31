// The "File Associations" page: add, list, delete, and the message when
// registering fails.
#include "tools/ui/file_assoc_page.h"
#include "platform/storage/ini_file.h"
#include "support/file_fixtures.h"
#include "support/message_box_answers.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace cm {
namespace {

TEST(FileAssociationsPage, AddListsDeleteRestores) {
    QTemporaryDir dir;
    // The page is pointed at config, data and system folders inside the temporary directory.
    XdgFolders folders{dir.filePath("config"), dir.filePath("data"), {dir.filePath("system")}};
    ASSERT_TRUE(QDir().mkpath(folders.configHome));
    const QByteArray before = "[Default Applications]\ntext/x-pascal=a.desktop;\n";
    ASSERT_TRUE(test::writeBytes(dir.filePath("config/mimeapps.list"), before));
    IniFile registry(dir.filePath("Registry.ini"));
    // The page gets the extensions its combo box offers, the program to register, the folders and
    // the IniFile that records associations; an empty record gives an empty list.
    FileAssociationsPage page({".pas", ".c"}, QCoreApplication::applicationFilePath(), folders, registry);
    EXPECT_EQ(page.lstAsso->count(), 0);

    page.cboExts->setCurrentText(".PAS");
    // Setting the text does not emit editingFinished, so the test emits it to make the page fill
    // in the type's description; the upper-case entry is later listed as .pas.
    emit page.cboExts->lineEdit()->editingFinished();
    EXPECT_FALSE(page.edtExtDesc->text().isEmpty()); // the type's comment
    page.edtExtDesc->setText("Pascal");
    page.btnAddExt->click();
    ASSERT_EQ(page.lstAsso->count(), 1);
    EXPECT_EQ(page.lstAsso->item(0)->text(), QStringLiteral(".pas<Pascal>"));

    // A new page (the dialog opened again) lists it from the record.
    FileAssociationsPage again({}, QCoreApplication::applicationFilePath(), folders, registry);
    ASSERT_EQ(again.lstAsso->count(), 1);
    again.lstAsso->item(0)->setSelected(true);
    again.btnDelExt->click();
    EXPECT_EQ(again.lstAsso->count(), 0);
    // Deleting puts mimeapps.list back to its bytes from before the add.
    EXPECT_EQ(test::readBytes(dir.filePath("config/mimeapps.list")), before);
}

TEST(FileAssociationsPage, SaysWhyRegisteringFailed) {
    QTemporaryDir dir;
    XdgFolders folders{dir.filePath("config"), dir.filePath("data"), {}};
    IniFile registry(dir.filePath("Registry.ini"));
    const QString missing = dir.filePath("gone/calamint");
    // The program path does not exist, so adding fails with a message box; MessageBoxAnswers
    // clicks Ok and records its text, and nothing is listed.
    FileAssociationsPage page({".pas"}, missing, folders, registry);
    page.cboExts->setCurrentText(".pas");
    test::MessageBoxAnswers answers({QMessageBox::Ok});
    page.btnAddExt->click();
    EXPECT_EQ(answers.texts, QStringList{"Error: Program not found: " + missing});
    EXPECT_EQ(page.lstAsso->count(), 0);
}

} // namespace
} // namespace cm
