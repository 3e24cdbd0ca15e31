/*
 * Checks the sort command on an editor document and the dialog that edits its SortSettings. A sort
 * must replace the whole text as one undo step and keep the CRLF line ends. A bad switch must
 * report an error and leave both the text and the undo history untouched. The form must show every
 * option it is given and return the edited ones.
 */
#include "editing/ui/sort_command.h"
#include <QMenu>
#include "editing/ui/sort_form.h"
#include "platform/editor/editor.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace cm {
namespace {

TEST(SortCommand, SortsTheDocumentAsOneUndoStep) {
    Editor e;
    const QByteArray original = "pear\r\napple\r\nfig\r\n";
    e.loadUtf8(original);
    e.setEolStyle(EolStyle::CrLf);
    e.setBookmark(1, 2, 1);
    ASSERT_TRUE(sortEditorLines(e, SortSettings{}));
    EXPECT_EQ(e.utf8Bytes(), QByteArray("apple\r\nfig\r\npear\r\n")); // no empty first line
    EXPECT_TRUE(e.isDocModified());
    int line = 0;
    ASSERT_TRUE(e.bookmark(1, &line, nullptr));
    EXPECT_EQ(line, 2);
    // A single undo brings back the original bytes and leaves nothing more to undo, so the sort
    // was recorded as exactly one step.
    e.undo();
    EXPECT_EQ(e.utf8Bytes(), original);
    EXPECT_FALSE(e.canUndo());
}

TEST(SortCommand, BadSwitchLeavesTheTextAlone) {
    Editor e;
    e.loadUtf8("b\na\n");
    SortSettings s;
    // "-K" needs a start and a length, so a lone number is rejected; the message uses the
    // lower-case letter whatever case was typed.
    s.switch3 = QStringLiteral("-K 5");
    QString error;
    EXPECT_FALSE(sortEditorLines(e, s, &error));
    EXPECT_EQ(error, QStringLiteral("Invalid -k Switch"));
    EXPECT_EQ(e.utf8Bytes(), QByteArray("b\na\n"));
    EXPECT_FALSE(e.canUndo());
}

TEST(SortCommand, NumericFieldDescending) {
    Editor e;
    e.loadUtf8("a;2\nb;10\nc;-3");
    SortSettings s;
    s.ascending = false;
    s.numeric = true;
    // Fields count from 0 and are split at ';', so the keys are 2, 10 and -3, and descending
    // numeric order gives 10, 2, -3; the missing final line break stays missing.
    s.switch1 = QStringLiteral("-F 1");
    s.switch2 = QStringLiteral("-D ;");
    ASSERT_TRUE(sortEditorLines(e, s));
    EXPECT_EQ(e.utf8Bytes(), QByteArray("b;10\na;2\nc;-3"));
}

TEST(SortForm, ShowsAndReturnsTheOptions) {
    SortSettings s;
    s.ascending = false;
    s.ignoreBlanks = true;
    s.switch1 = QStringLiteral("-F 2");
    TSortForm form(s);
    EXPECT_TRUE(form.Descending->isChecked());
    EXPECT_TRUE(form.IgnoreBlanks->isChecked());
    // With nothing touched, the form returns exactly the settings it was built from, switch texts
    // included.
    EXPECT_EQ(form.settings(), s);
    form.Ascending->setChecked(true);
    form.TreatNumeric->setChecked(true);
    form.Edit3->setText(QStringLiteral("-D ,"));
    const SortSettings changed = form.settings();
    EXPECT_TRUE(changed.ascending);
    EXPECT_TRUE(changed.numeric);
    EXPECT_EQ(changed.switch3, QStringLiteral("-D ,"));
}

} // namespace
} // namespace cm
