// The feature's commands as the main window runs them.
#include "app/ui/edit_form.h"
#include "app/ui/main_form.h"
#include "platform/editor/editor.h"
#include "support/file_fixtures.h"
#include "support/message_box_answers.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace cm {
namespace {

class EditCommandsFeatureTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8()); }
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = m_files.filePath(name);
        EXPECT_TRUE(test::writeBytes(path, bytes));
        return path;
    }
    static QAction* action(TCalamint_MainForm& main, const char* name) {
        auto* a = main.findChild<QAction*>(QLatin1String(name));
        EXPECT_TRUE(a) << name;
        return a;
    }
    QTemporaryDir m_config;
    QTemporaryDir m_files;
};

TEST_F(EditCommandsFeatureTest, CommandsRunOnTheActiveDocument) {
    TCalamint_MainForm main;
    main.firstShow({});
    action(main, "SortUsingCurrentOptions1")->trigger(); // no document: nothing happens

    TEditForm* form = main.OpenFile(writeFile("s.txt", "pear two\napple one\n"));
    ASSERT_TRUE(form);
    Editor* e = form->EditWindow;
    action(main, "SortUsingCurrentOptions1")->trigger();
    EXPECT_EQ(e->utf8Bytes(), QByteArray("apple one\npear two\n"));

    e->setCaret(2, 5);
    action(main, "Book3")->trigger();
    int line = 0;
    ASSERT_TRUE(e->bookmark(3, &line, nullptr));
    EXPECT_EQ(line, 2);
    main.UpdateCommandStates();
    EXPECT_TRUE(action(main, "TBItem6")->isEnabled());   // bookmark 3
    EXPECT_FALSE(action(main, "TBItem7")->isEnabled());  // bookmark 4 is unset
    EXPECT_TRUE(action(main, "Book3")->isChecked());

    {
        test::MessageBoxAnswers answers({QMessageBox::Ok});
        action(main, "WordCount")->trigger();
        ASSERT_EQ(answers.texts.size(), 1);
        EXPECT_EQ(answers.texts[0], QStringLiteral("Words: \t\t\t4\r\nNon-space characters: \t15"));
    }

    QApplication::setActiveWindow(&main);
    e->setFocus();
    e->setCaret(1, 6);
    QTest::keyClick(e, Qt::Key_K, Qt::ControlModifier); // Delete to EOL
    EXPECT_EQ(e->lineText(1), QStringLiteral("apple"));
    action(main, "ToggleWordWrap")->trigger();
    EXPECT_TRUE(e->wordWrap());
    main.UpdateCommandStates();
    EXPECT_TRUE(action(main, "ToggleWordWrap")->isChecked());
}

} // namespace
} // namespace cm
