// The dialog on a stand-in main window: two documents, a template editor
// and a settings file in a temporary folder.
#include "preferences/ui/preferences_dialog.h"
#include "platform/editor/editor.h"
#include "platform/highlight/highlighter_registry.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/ini_file.h"
#include "pref_test_host.h"
#include "preferences/ui/highlighter_page.h"
#include "preferences/ui/keyboard_page.h"
#include "preferences/ui/pref_controls.h"
#include "preferences/ui/preferences_feature.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace cm {
namespace {

using test::child;
using test::Host;
using test::PreferencesDialogTest;

TEST_F(PreferencesDialogTest, OpensOnTheStoredPageAndKeepsThePageShownOnCancelAndEsc) {
    host->tab = 5;
    {
        // The stored tab, 5, picks the page shown at opening.
        TPrefForm form(*host);
        EXPECT_EQ(form.PageControl->count(), kPreferencesPageCount);
        EXPECT_EQ(form.PageControl->currentIndex(), 5);
        // Choosing a row in the page list switches the stacked pages, and reject() stores that row
        // in the host, giving 10.
        form.PageList->setCurrentRow(10);
        form.reject();
    }
    EXPECT_EQ(host->tab, 10);
    {
        TPrefForm form(*host);
        EXPECT_EQ(form.PageControl->currentIndex(), 10);
        form.show();
        form.PageList->setCurrentRow(12);
        // Esc closes the dialog through the same path as cancel, so the page shown, 12, is stored
        // too.
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_EQ(host->tab, 12);
    // An index naming no page falls back to the first.
    host->tab = 99; // names no page
    TPrefForm form(*host);
    EXPECT_EQ(form.PageControl->currentIndex(), 0);
}

TEST_F(PreferencesDialogTest, OkAppliesToTheTemplateAndEveryDocumentAndWritesTheKeys) {
    Editor* second = host->docs[1]->editor();
    EditorOptions ro = second->options();
    ro.readOnly = true;
    // Only the second document is read-only, to show that applying options leaves each editor's
    // read-only flag as it was.
    second->applyOptions(ro);
    {
        TPrefForm form(*host);
        child<DigitSpinBox>(&form, "TabWidth")->setValue(3);
        child<QCheckBox>(&form, "LineNumbers")->setChecked(true);
        child<DigitSpinBox>(&form, "GutterWidth")->setValue(10);
        // 20 is wider than the gutter width of 10 set just above, so the applied margin is cut
        // back to 10.
        child<DigitSpinBox>(&form, "LeftMargin")->setValue(20);
        child<QCheckBox>(&form, "ReOpenLast")->setChecked(false);
        child<DigitSpinBox>(&form, "WrapLimit")->setValue(100);
        form.accept();
    }
    for (Editor* e : {&host->templ, host->docs[0]->editor(), second}) {
        EXPECT_EQ(e->options().tabWidth, 3);
        EXPECT_TRUE(e->options().gutter.showLineNumbers);
        EXPECT_EQ(e->options().bookmarks.leftMargin, 10); // not past the gutter width
    }
    EXPECT_TRUE(second->options().readOnly); // the box did not change: each keeps its own
    EXPECT_FALSE(host->docs[0]->editor()->options().readOnly);
    // The settings file is read afresh from disk, proving that OK wrote it rather than only
    // changing objects in memory.
    const IniFile written(dir.filePath("Calamint.ini"));
    EXPECT_FALSE(written.readBool("General", "ReOpenLast", true));
    EXPECT_EQ(written.readInt("Editor", "WrapLimit", 0), 100);
    EXPECT_EQ(written.readInt("Edit_Template", "EditTemplate_TabWidth", 0), 3);
    EXPECT_TRUE(host->errors.isEmpty()) << host->errors.join('\n').toStdString();
}

TEST_F(PreferencesDialogTest, CancelWritesNothingButHighlighterEditsStay) {
    HighlighterModel* pascal = highlighters().byLanguage("ObjectPascal");
    ASSERT_NE(pascal, nullptr);
    const int comment = pascal->attributeIndex("Comment");
    ASSERT_GE(comment, 0);
    // Kept so the shared highlighter registry can be restored at the end, since its edits outlive
    // the dialog and would carry into later tests.
    const Color before = pascal->attribute(comment).foreground;
    {
        TPrefForm form(*host);
        child<DigitSpinBox>(&form, "TabWidth")->setValue(5);
        HighlighterPage* page = form.highlighterPage();
        EXPECT_EQ(page->cbxHighlighterSelect->currentText(), "ObjectPascal");
        EXPECT_EQ(page->cbxHighlighterSelect->itemText(0), "(none)");
        page->cbxAttrSelect->setCurrentIndex(comment);
        // Emitting the picker's signal acts as a user choice of red, and the edit goes straight
        // into the highlighter model.
        emit page->cbxAttrForeground->colorChanged(QColor(255, 0, 0));
        form.reject();
    }
    // QColor(255, 0, 0) is kept as Color 0x0000FF, red in the low byte, and survives the cancel
    // while the tab width and the settings file do not.
    EXPECT_EQ(pascal->attribute(comment).foreground, Color(0x0000FF));
    EXPECT_NE(host->templ.options().tabWidth, 5);
    // Cancel must not create the settings file at all.
    EXPECT_FALSE(QFile::exists(dir.filePath("Calamint.ini")));
    pascal->setForeground(comment, before);
}

TEST_F(PreferencesDialogTest, NumberBoxesRefuseTheMinusSignAndStopAtZero) {
    TPrefForm form(*host);
    auto* spacing = child<DigitSpinBox>(&form, "ExtraLineSpacing");
    spacing->findChild<QLineEdit*>()->selectAll();
    // The minus sign is refused with a beep, so only the 5 is typed, replacing the selection.
    QTest::keyClicks(spacing, "-5");
    EXPECT_EQ(spacing->value(), 5);
    EXPECT_EQ(spacing->beeps(), 1);
    spacing->setValue(0);
    // Stepping below zero is blocked, so the value stays 0.
    spacing->stepDown();
    EXPECT_EQ(spacing->value(), 0);
}

TEST_F(PreferencesDialogTest, KeyboardPageNamesCommandsAndRefusesDuplicateKeys) {
    KeyBindings bindings;
    bindings.add(3, int(Qt::CTRL | Qt::Key_Up)); // has a name
    bindings.add(60000, 0);                      // has none
    KeyboardPage page(bindings, {});
    EXPECT_EQ(page.KeyCmdList->topLevelItem(1)->text(0), "60000");
    EXPECT_EQ(page.KeyCmdList->topLevelItem(1)->text(1), "<none>");
    EXPECT_NE(page.KeyCmdList->topLevelItem(0)->text(0), "3");
    KeystrokeEditor editor(bindings);
    // The refusal below shows a modal message box; this one-shot timer accepts it so assign() can
    // return.
    QTimer::singleShot(50, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w))
                box->accept();
    });
    // Ctrl+Up is already bound to command 3, so giving it to entry 1 is refused.
    EXPECT_FALSE(editor.assign(1, int(Qt::CTRL | Qt::Key_Up)));
    EXPECT_TRUE(editor.assign(1, int(Qt::CTRL | Qt::Key_Down)));
    EXPECT_EQ(editor.bindings().list()[1].key, int(Qt::CTRL | Qt::Key_Down));
}

TEST_F(PreferencesDialogTest, TheCommandOpensConfiguration) {
    PreferencesFeature feature;
    // install() registers the Preferences1 command that the trigger below runs.
    feature.install(*host);
    QString title;
    // The title can only be read before the check below if trigger() is still running when the
    // timer fires, so this relies on the command showing the dialog with its own event loop;
    // reject() ends that loop.
    QTimer::singleShot(50, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TPrefForm*>(w); d && d->isVisible()) {
                title = d->windowTitle();
                d->reject();
            }
    });
    host->commands().action(CommandId("Preferences1"))->trigger();
    EXPECT_EQ(title, "Configuration");
}

} // namespace
} // namespace cm
