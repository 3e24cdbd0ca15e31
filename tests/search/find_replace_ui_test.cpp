// The Find and Replace commands through their dialogs, with a fake host.
#include "search/ui/find_dialog.h"
#include "search/ui/replace_confirm_dialog.h"
#include "search/ui/search_feature.h"
#include "support/fake_feature_host.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>

namespace cm {

namespace {

// Handles each modal window that comes up, in order, with the next step.
class ModalSteps : public QObject {
public:
    using Step = std::function<void(QWidget*)>;
    // The 5 ms timer keeps firing inside the nested event loop that a modal dialog's exec() runs,
    // so steps reach windows that block the calling test.
    explicit ModalSteps(std::deque<Step> steps) : m_steps(std::move(steps)) {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(5);
    }
    // Tests check this after a command returns, to confirm every expected window came up and was
    // handled.
    bool done() const { return m_steps.empty(); }
    QStringList seen; // window titles, or the text of message boxes

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        // m_last stops the same window from taking a second step while its step is queued or while
        // it stays open.
        if (!modal || modal == m_last || !modal->isVisible() || m_steps.empty())
            return;
        m_last = modal;
        auto* box = qobject_cast<QMessageBox*>(modal);
        seen << (box ? box->text() : modal->windowTitle());
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        // Run outside this timer's slot: a step may open a nested modal
        // window, and a timer does not fire again while its slot runs.
        QTimer::singleShot(0, this, [this, step = std::move(step), w = QPointer<QWidget>(modal)] {
            // The QPointer becomes null if the window was destroyed before this queued call ran.
            if (!w)
                return;
            step(w);
            // The confirmation dialog serves a whole run: shown again, it is a new question.
            if (w && !w->isVisible())
                m_last = nullptr;
        });
    }
    std::deque<Step> m_steps;
    QPointer<QWidget> m_last;
    QTimer m_timer;
};

// ASSERT_TRUE returns early from this void helper when no button has that object name, and the
// name goes into the failure message.
void click(QWidget* w, const char* name) {
    auto* b = w->findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_TRUE(b) << name;
    b->click();
}

// Fills a Find or Replace dialog and confirms it.
ModalSteps::Step fill(const QString& search, const QString& replace = {},
                      std::function<void(TTextSearchDialog*)> more = {}) {
    // The step types the search text. It sets the replace text only when the dialog has a
    // "cbReplaceText" combo, then applies any extra settings, then accepts as if OK were pressed.
    return [=](QWidget* w) {
        auto* d = qobject_cast<TTextSearchDialog*>(w);
        ASSERT_TRUE(d);
        d->findChild<QComboBox*>(QStringLiteral("cbSearchText"))->setEditText(search);
        if (auto* r = d->findChild<QComboBox*>(QStringLiteral("cbReplaceText")))
            r->setEditText(replace);
        if (more)
            more(d);
        d->accept();
    };
}

// The step fails unless the window is the replace confirmation dialog, then presses the named
// button.
ModalSteps::Step answer(const char* button) {
    return [button](QWidget* w) {
        ASSERT_TRUE(qobject_cast<TConfirmReplaceDialog*>(w));
        click(w, button);
    };
}

// The step rejects whatever window is up; a QMessageBox is a QDialog, so this also dismisses
// message boxes.
ModalSteps::Step closeBox() {
    return [](QWidget* w) { static_cast<QDialog*>(w)->reject(); };
}

// The settings file lives in a temporary folder, so history and options the feature writes go to a
// fresh file each test.
struct SearchUi : ::testing::Test {
    QTemporaryDir dir;
    test::FakeFeatureHost host{dir.filePath(QStringLiteral("Calamint.ini"))};
    SearchFeature feature;
    void SetUp() override {
        feature.install(host);
        host.window()->show();
    }
    // Returns the editor's whole text as UTF-8 bytes, so tests can compare it with byte literals.
    QByteArray text() { return host.editor().utf8Bytes(); }
};

} // namespace

TEST_F(SearchUi, FindSearchesTheWholeTextThenFindNextContinuesFromTheCaret) {
    host.editor().loadUtf8("foo one\nFoo two\nfoo");
    host.editor().setCaret(2, 5);
    ModalSteps steps({fill(QStringLiteral("foo"))});
    feature.Find1Click();
    EXPECT_TRUE(steps.done());
    EXPECT_EQ(host.editor().selectedText(), QStringLiteral("foo")); // from the start, not from the caret
    EXPECT_EQ(host.editor().caretLine(), 1);
    EXPECT_TRUE(feature.searchFromCaretNext());
    feature.SearchAgain1Click();
    EXPECT_EQ(host.editor().caretLine(), 2);
    feature.FindPrevious1Click();
    EXPECT_EQ(host.editor().caretLine(), 1);
    feature.FindPrevious1Click(); // nothing before: the selection collapses to its start
    EXPECT_FALSE(host.editor().hasSelection());
    EXPECT_EQ(host.editor().caretColumn(), 1);

    // History: the same word in another spelling replaces the entry; stored in the settings file.
    ModalSteps again({fill(QStringLiteral("two")), fill(QStringLiteral("FOO"))});
    // Each Find1Click uses one fill step. "FOO" replaces the "foo" entry instead of adding one,
    // and it sits first. In memory the history is joined by "\r\n"; in the file it is a quoted,
    // comma-separated list.
    feature.Find1Click();
    feature.Find1Click();
    EXPECT_EQ(feature.state().SearchHistory, QStringLiteral("FOO\r\ntwo"));
    const IniFile ini(host.settingsFile().path());
    EXPECT_EQ(ini.readString(QStringLiteral("Find_Replace"), QStringLiteral("cbSearchText_Items")),
              QStringLiteral("\"FOO\",\"two\""));
    EXPECT_TRUE(ini.hasKey(QStringLiteral("Find_Replace"), QStringLiteral("cbSearchWholeWords_Checked")));
}

// The selection covers columns 2 to 4. SearchAgain with no search text finds nothing and collapses
// it to column 4.
TEST_F(SearchUi, CancelledDialogChangesNothingAndOkWithoutTextDoesNotSearch) {
    host.editor().loadUtf8("abc abc");
    host.editor().selectRange(1, 2, 1, 4);
    feature.SearchAgain1Click(); // no search text yet: nothing found, the selection collapses to its end
    EXPECT_FALSE(host.editor().hasSelection());
    EXPECT_EQ(host.editor().caretColumn(), 4);
    ModalSteps steps({closeBox(), fill(QString(), {}, [](TTextSearchDialog* d) { d->setSearchFromCursor(true); })});
    // The first dialog is rejected, so no text is stored and searchFromCaretNext stays off.
    feature.Find1Click();
    EXPECT_TRUE(feature.state().SearchText.isEmpty());
    EXPECT_FALSE(feature.searchFromCaretNext());
    // The second dialog is accepted with empty text. The from-caret choice is stored, but no
    // search runs and nothing gets selected.
    feature.Find1Click();
    EXPECT_TRUE(feature.state().FromCaret);
    EXPECT_TRUE(feature.searchFromCaretNext());
    EXPECT_FALSE(host.editor().hasSelection());
}

TEST_F(SearchUi, ReplaceRunIsOneUndoStepAndCancelKeepsWhatWasReplaced) {
    host.editor().loadUtf8("cat cat cat cat\n");
    QStringList questions;
    // Records the question the confirmation shows before pressing a button, so the wording of the
    // first prompt can be checked.
    auto ask = [&questions](const char* button) {
        return [&questions, button](QWidget* w) {
            questions << w->findChild<QLabel*>(QStringLiteral("lblConfirmation"))->text();
            answer(button)(w);
        };
    };
    // The answers Replace, Skip, Replace and Cancel change the first and third "cat" only. Undo
    // then restores all of it at once, and canUndo is false, so the whole run was one undo step.
    ModalSteps steps({fill(QStringLiteral("cat"), QStringLiteral("dog")), ask("btnReplace"), ask("btnSkip"),
                      ask("btnReplace"), ask("btnCancel")});
    feature.Replace1Click();
    EXPECT_TRUE(steps.done());
    EXPECT_EQ(text(), QByteArray("dog cat dog cat\n"));
    EXPECT_EQ(questions.first(), QStringLiteral("Replace this occurence of \"cat\"?"));
    host.editor().undo();
    EXPECT_EQ(text(), QByteArray("cat cat cat cat\n"));
    EXPECT_FALSE(host.editor().canUndo());

    // Skip leaves the first "cat", and Replace All at the second prompt changes it and every later
    // one without asking again.
    ModalSteps all({fill(QStringLiteral("cat"), QStringLiteral("dog")), answer("btnSkip"), answer("btnReplaceAll")});
    feature.Replace1Click();
    EXPECT_TRUE(all.done());
    EXPECT_EQ(text(), QByteArray("cat dog dog dog\n"));
    EXPECT_EQ(feature.state().ReplaceHistory, QStringLiteral("dog"));
}

// When the replacement equals the search text, no confirmation opens at all; seen holds only the
// Replace dialog.
TEST_F(SearchUi, SameReplacementAsksNothingAndRegexGroupsReplace) {
    host.editor().loadUtf8("a1 b2\n");
    ModalSteps same({fill(QStringLiteral("a1"), QStringLiteral("a1"))});
    feature.Replace1Click();
    EXPECT_TRUE(same.done());
    EXPECT_EQ(same.seen.size(), 1); // no confirmation, no beep-and-collapse needed
    EXPECT_EQ(text(), QByteArray("a1 b2\n"));

    auto regex = [](TTextSearchDialog* d) { d->setSearchRegularExpression(true); };
    // "\2\1" swaps each letter with its digit. Replace All at the first prompt covers both "a1"
    // and "b2". The regex option is stored in the state.
    ModalSteps groups({fill(QStringLiteral("([a-z])(\\d)"), QStringLiteral("\\2\\1"), regex), answer("btnReplaceAll")});
    feature.Replace1Click();
    EXPECT_TRUE(groups.done());
    EXPECT_EQ(text(), QByteArray("1a 2b\n"));
    EXPECT_TRUE(feature.state().RegularExpression);
}

TEST_F(SearchUi, APatternThatDoesNotCompileKeepsTheDialogOpen) {
    host.editor().loadUtf8("x(y\n");
    auto regex = [](TTextSearchDialog* d) { d->setSearchRegularExpression(true); };
    // The first step fills in and accepts the Find dialog. The second step accepts the error box
    // that follows. The third must find the Find dialog still open and cancels it.
    ModalSteps steps({fill(QStringLiteral("x(y"), {}, regex), [](QWidget* w) { static_cast<QDialog*>(w)->accept(); },
                      [](QWidget* w) {
                          auto* d = qobject_cast<TTextSearchDialog*>(w);
                          ASSERT_TRUE(d); // still the Find dialog
                          d->reject();
                      }});
    feature.Find1Click();
    EXPECT_TRUE(steps.done());
    ASSERT_EQ(steps.seen.size(), 3);
    // The error text names offset 3, the "(" in "x(y".
    EXPECT_TRUE(steps.seen.at(1).contains(QStringLiteral("offset 3"))) << qPrintable(steps.seen.at(1));
    EXPECT_TRUE(feature.state().SearchText.isEmpty());
    EXPECT_FALSE(host.editor().hasSelection());
}

// In hex view each of the five commands shows the same refusal box, and each box takes one
// closeBox step.
TEST_F(SearchUi, HexViewAndNoDocumentRefuse) {
    host.editor().loadUtf8("abc");
    host.document().hexView = true;
    ModalSteps steps({closeBox(), closeBox(), closeBox(), closeBox(), closeBox()});
    feature.Find1Click();
    feature.Replace1Click();
    feature.SearchAgain1Click();
    feature.FindPrevious1Click();
    feature.SearchComboAcceptText(QStringLiteral("abc"));
    EXPECT_TRUE(steps.done());
    for (const QString& seen : steps.seen)
        EXPECT_EQ(seen, QStringLiteral("You cannot use this feature in the hex editor."));
    EXPECT_FALSE(host.editor().hasSelection());

    // With no document, Find and the quick search open nothing. processEvents lets the poll timer
    // run once, so an unexpected box would show up in seen.
    host.hasDocument = false;
    ModalSteps none({closeBox()});
    feature.Find1Click(); // beeps only
    feature.SearchComboAcceptText(QStringLiteral("abc"));
    QApplication::processEvents();
    EXPECT_TRUE(none.seen.isEmpty());
}

// Return in the quick search box ignores case and searches from the caret: "alpha" at columns 1 to
// 5 leaves the caret at 6. The next call finds the second "alpha" and leaves the caret at 17. The
// third finds nothing and shows "String not found!". None of this touches the dialog's search
// text, the from-caret flag or the box's own text.
TEST_F(SearchUi, QuickSearchLeavesTheDialogStateAlone) {
    host.editor().loadUtf8("alpha beta alpha");
    auto* box = host.window()->findChild<QLineEdit*>(QStringLiteral("SearchCombo"));
    ASSERT_TRUE(box);
    box->setText(QStringLiteral("ALPHA"));
    QMetaObject::invokeMethod(box, "returnPressed");
    EXPECT_EQ(host.editor().selectedText(), QStringLiteral("alpha"));
    EXPECT_EQ(host.editor().caretColumn(), 6);
    feature.SearchComboAcceptText(QStringLiteral("ALPHA"));
    EXPECT_EQ(host.editor().caretColumn(), 17);
    ModalSteps steps({closeBox()});
    feature.SearchComboAcceptText(QStringLiteral("ALPHA"));
    EXPECT_EQ(steps.seen, QStringList{QStringLiteral("String not found!")});
    EXPECT_TRUE(feature.state().SearchText.isEmpty());
    EXPECT_FALSE(feature.searchFromCaretNext());
    EXPECT_EQ(box->text(), QStringLiteral("ALPHA"));
}

} // namespace cm
