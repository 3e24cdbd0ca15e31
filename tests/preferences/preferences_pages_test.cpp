// The pages added for the main window's own data: clearing buttons, the hex
// menu groups, the auto-correct list, the completion files, and OK's effects.
#include "language/core/auto_correct.h"
#include "platform/storage/data_folder.h"
#include "pref_test_host.h"
#include "preferences/ui/autocorrect_page.h"
#include "preferences/ui/pref_controls.h"
#include "preferences/ui/pref_prompts.h"
#include "preferences/ui/preferences_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include <deque>

namespace cm {
namespace {

using test::child;
using test::PreferencesDialogTest;

// Answers the dialog's prompts in order and records what was shown.
class Answers {
public:
    // Copies the current prompt callbacks before replacing them; the destructor puts them back, so
    // later tests see the prompts as they were.
    Answers() : m_saved(prefPrompts()) {
        PrefPrompts& p = prefPrompts();
        p.ask = [this](QWidget*, const QString& title, const QString& text) {
            shown << title + QLatin1Char('|') + text;
            // Every question is logged as "title|text" and answered with the current value of yes,
            // which a test can flip between clicks.
            return yes;
        };
        p.warning = [this](QWidget*, const QString& title, const QString& text) {
            shown << title + QLatin1Char('|') + text;
        };
        // Errors are logged the same way as warnings, so shown counts both.
        p.error = p.warning;
        p.input = [this](QWidget*, const QString&, const QString& prompt,
                         const QString& value) -> std::optional<QString> {
            // Logs each prompt with the value it was prefilled with, as "prompt=value".
            defaults << prompt + QLatin1Char('=') + value;
            // An empty queue answers as a cancelled input, so a test queues only the answers it
            // needs and the rest cancel.
            if (inputs.empty())
                return std::nullopt;
            std::optional<QString> next = inputs.front();
            inputs.pop_front();
            return next;
        };
        p.openFile = [this](QWidget*, const QString&, const QString&) { return file; };
    }
    ~Answers() { prefPrompts() = m_saved; }

    bool yes = true;
    // Answers for input prompts in order; nullopt acts as a cancel, an empty string as an empty
    // answer.
    std::deque<std::optional<QString>> inputs;
    QString file;
    QStringList shown;
    QStringList defaults;

private:
    PrefPrompts m_saved;
};

void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Any content will do; the tests only check whether the file exists.
    f.write("x\r\n");
}

TEST_F(PreferencesDialogTest, ClearingButtonsAskEvenWithoutConfirmationsAndDeleteTheirFile) {
    QDir().mkpath(dataFolder());
    for (const char* name : {"Apps.dat", "LastOpened.dat", "DOSApps.dat", "Tools.dat"})
        touch(dataFolder() + "/" + name);
    host->recent = {"/a", "/b", "/c"};
    host->projects = {"/p.prj"}; // never written to RecentProjects.dat
    Answers answers;
    TPrefForm form(*host);
    struct Case {
        const char* button;
        const char* file;
    };
    // For each of these buttons, No must leave its data file in place, then Yes must delete it and
    // disable the button.
    for (const Case& c : {Case{"ClearLaunchAppData", "Apps.dat"}, Case{"Button2", "LastOpened.dat"},
                          Case{"Button3", "DOSApps.dat"}, Case{"Button4", "Tools.dat"}}) {
        auto* button = child<QPushButton>(&form, c.button);
        ASSERT_TRUE(button->isEnabled()) << c.button;
        answers.yes = false;
        button->click();
        EXPECT_TRUE(QFile::exists(dataFolder() + "/" + c.file)) << "No keeps " << c.file;
        answers.yes = true;
        button->click();
        EXPECT_FALSE(QFile::exists(dataFolder() + "/" + c.file)) << c.file;
        EXPECT_FALSE(button->isEnabled()) << c.button;
    }

    auto* mru = child<QPushButton>(&form, "btnClearMRU");
    // Cleared so the one expected message is the only entry.
    answers.shown.clear();
    mru->click();
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_TRUE(
        answers.shown[0].startsWith("Clear MRU List|Are you sure you want to clear the MRU list?\r\n"
                                    "You currently have 3 file(s) in this list."));
    EXPECT_TRUE(host->recent.isEmpty());
    EXPECT_FALSE(mru->isEnabled());

    // The list is emptied, the missing file is reported and the button stays.
    auto* projects = child<QPushButton>(&form, "Button5");
    answers.shown.clear();
    // RecentProjects.dat was never created, so deleting it fails: the question and then the
    // warning are logged, and the button stays enabled.
    projects->click();
    EXPECT_TRUE(host->projects.isEmpty());
    ASSERT_EQ(answers.shown.size(), 2);
    EXPECT_TRUE(answers.shown[0].endsWith("You currently have 1 project(s) in the MRU list."));
    EXPECT_EQ(answers.shown[1], "Warning|Unable to clear recent projects data!");
    EXPECT_TRUE(projects->isEnabled());
}

TEST_F(PreferencesDialogTest, ClearingUndoKeepsAModifiedDocumentModified) {
    Editor* edited = host->docs[0]->editor();
    // Typing one character makes the document modified and gives it undo history.
    edited->insertAtCaret("x");
    ASSERT_TRUE(host->docs[0]->isModified());
    Answers answers;
    TPrefForm form(*host);
    auto* undo = child<QPushButton>(&form, "btnClearUndo");
    undo->click();
    EXPECT_FALSE(edited->canUndo());
    EXPECT_TRUE(host->docs[0]->isModified());
    // With the history gone, undo can no longer reach the saved state, so the editor marks the
    // text as modified beyond undo and the document stays modified.
    EXPECT_TRUE(edited->modifiedBeyondUndo());
    // The untouched second document stays unmodified.
    EXPECT_FALSE(host->docs[1]->isModified());
    EXPECT_TRUE(undo->isEnabled());
    form.reject();
    // With no documents open, the undo button starts disabled and the colours button is hidden.
    host->docs.clear();
    TPrefForm none(*host);
    EXPECT_FALSE(child<QPushButton>(&none, "btnClearUndo")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&none, "SetColorsBtn")->isVisibleTo(&none));
}

TEST_F(PreferencesDialogTest, HexListsShowTheCheckedItemAndOkRunsEveryGroup) {
    CommandRegistry& commands = host->commands();
    std::map<QString, int> runs;
    // Holds which print layout command is checked; the layout commands set it when run, and their
    // checked callbacks compare against it.
    QString printLayout = QStringLiteral("Hex_C");
    for (const char* id :
         {"B16", "B32", "B64", "Hex1", "Hex_C", "Hex_Delphi", "Decimal1", "Octal1", "HSBoth", "HSNone"}) {
        const QString name = QString::fromLatin1(id);
        // Hex1, Hex_C, Hex_Delphi, Decimal1 and Octal1 form the five-entry layout group; of the
        // others only B32 reports checked, so neither scrollbar entry is checked.
        const bool layout = name.startsWith("Hex") || name == "Decimal1" || name == "Octal1";
        commands.add(
            {.id = CommandId(id),
             .caption = name,
             .run =
                 [&runs, &printLayout, name, layout] {
                     ++runs[name];
                     if (layout)
                         printLayout = name;
                 },
             .checked = [&printLayout, name, layout] { return layout ? printLayout == name : name == "B32"; }});
        // Sets the action's checked state to match the callback before the dialog reads it.
        commands.action(CommandId(id))->setChecked(layout ? printLayout == name : name == "B32");
    }
    TPrefForm form(*host);
    EXPECT_EQ(child<QComboBox>(&form, "LineSizeCombo")->currentText(), "32 bytes per line");
    auto* layout = child<QComboBox>(&form, "HPLayout");
    EXPECT_EQ(layout->count(), 5);
    EXPECT_EQ(layout->currentText(), "Hexadecimal (C style)");          // not turned into octal
    EXPECT_EQ(child<QComboBox>(&form, "SBars")->currentText(), "Both"); // none checked: the first
    // OK runs the checked command of each of the three groups once, even though no list was
    // changed.
    form.accept();
    EXPECT_EQ(printLayout, "Hex_C");
    EXPECT_EQ(runs["B32"], 1); // unchanged lists run too
    EXPECT_EQ(runs["Hex_C"], 1);
    EXPECT_EQ(runs["HSBoth"], 1);
    EXPECT_EQ(runs["B16"] + runs["B64"] + runs["Octal1"], 0);
}

TEST_F(PreferencesDialogTest, AutoCorrectListChangesAtOnceAndRefusesPairsItCannotStore) {
    AutoCorrectEngine engine;
    // A word containing a comma is accepted in the existing list and shown as it is.
    engine.setItems({{"a,b", "c"}});
    host->services().provide<cm::AutoCorrectEngine>(&engine);
    Answers answers;
    {
        TPrefForm form(*host);
        AutoCorrectPage* page = form.autoCorrectPage();
        EXPECT_EQ(page->lbxItems->topLevelItem(0)->text(0), "a,b");
        EXPECT_EQ(page->lbxItems->topLevelItem(0)->text(1), "c");
        // Edit and delete stay disabled until a row is selected.
        EXPECT_FALSE(page->EditBtn->isEnabled());
        EXPECT_FALSE(page->btnDelete->isEnabled());

        answers.inputs = {QString("teh"), QString("the")};
        page->btnAdd->click();
        answers.inputs = {QString("x"), QString()}; // empty "With:" adds nothing
        page->btnAdd->click();
        // The next two pairs, "y" with "p,q" and "y;z" with "q", are each refused with one
        // message.
        answers.inputs = {QString("y"), QString("p,q")};
        page->btnAdd->click();
        answers.inputs = {QString("y;z"), QString("q")};
        page->btnAdd->click();
        EXPECT_EQ(answers.shown.size(), 2); // the two refusals
        // Only "teh" was added beside the original pair, at index 1.
        ASSERT_EQ(engine.items().size(), 2u);
        EXPECT_EQ(engine.items()[1], (AutoCorrectItem{"teh", "the"}));

        // Edit: cancelling "With:" keeps the old replacement.
        page->lbxItems->setCurrentItem(page->lbxItems->topLevelItem(1));
        answers.defaults.clear();
        // Only the word is queued; the With prompt then finds the queue empty and cancels.
        answers.inputs = {QString("tehh")};
        page->EditBtn->click();
        // Both prompts are prefilled with the selected pair.
        EXPECT_EQ(answers.defaults, QStringList({"Replace:=teh", "With:=the"}));
        EXPECT_EQ(engine.items()[1], (AutoCorrectItem{"tehh", "the"}));
        page->lbxItems->setCurrentItem(page->lbxItems->topLevelItem(0));
        // Deletes the original "a,b" pair, leaving only the edited one.
        page->btnDelete->click();
        page->chkEnabled->setChecked(false);
        form.reject();
    }
    // Cancel keeps the list edits; the options wait for OK.
    EXPECT_EQ(engine.items(), (std::vector<AutoCorrectItem>{{"tehh", "the"}}));
    // Unchecking Enabled was cancelled, so the option is still on; the same change with OK below
    // turns it off.
    EXPECT_TRUE(engine.options.enabled);
    TPrefForm form(*host);
    form.autoCorrectPage()->chkEnabled->setChecked(false);
    form.accept();
    EXPECT_FALSE(engine.options.enabled);
}

TEST_F(PreferencesDialogTest, CompletionFilesLoadOnlyWhenReadable) {
    const QString mine = dir.filePath("Mine.txt");
    {
        QFile f(mine);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("one\r\ntwo\r\n");
    }
    Answers answers;
    TPrefForm form(*host);
    auto* list = child<QListWidget>(&form, "CodeCompletion");
    // The open-file prompt returns this path when LoadBtn asks for a file.
    answers.file = mine;
    child<QPushButton>(&form, "LoadBtn")->click();
    // The CRLF-separated file gives one entry per line.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "two");
    // A path that cannot be read is ignored.
    answers.file = dir.filePath("missing.txt");
    child<QPushButton>(&form, "LoadBtn")->click();
    EXPECT_EQ(list->count(), 2); // the previous list and file stay
    child<DigitSpinBox>(&form, "LinesInWindow")->setValue(12);
    form.accept();
    const IniFile written(dir.filePath("Calamint.ini"));
    // OK stores the path of the last file loaded.
    EXPECT_EQ(written.readString("General", "CodeCompletionFile"), mine);
    EXPECT_EQ(written.readInt("Edit_Template", "SynCompletionProposal1_NbLinesInWindow", 0), 12);
}

TEST_F(PreferencesDialogTest, OkAppliesWithoutRestart) {
    bool noConfirmation = false;
    // The command flips its flag each time it runs, so the final value shows whether OK ran it.
    host->commands().add({.id = CommandId("NoConfirmation"),
                          .caption = "&Never Display Confirmation Dialogs",
                          .run = [&] { noConfirmation = !noConfirmation; },
                          .checked = [&] { return noConfirmation; }});
    // Counts emissions of the host's preferencesApplied signal.
    QSignalSpy applied(host.get(), &FeatureHost::preferencesApplied);
    TPrefForm form(*host);
    // Checking the box while the command is unchecked makes OK run the command once, flipping the
    // flag through the command's own handler.
    child<QCheckBox>(&form, "No_Confirmation")->setChecked(true);
    child<QCheckBox>(&form, "ReloadUnmodified")->setChecked(true);
    child<QCheckBox>(&form, "OpenedFilesTabVisible")->setChecked(false);
    child<DigitSpinBox>(&form, "MRU")->setValue(4);
    form.accept();
    EXPECT_TRUE(noConfirmation); // through the item's own handler
    EXPECT_EQ(host->recentLimit, 4);
    EXPECT_EQ(applied.count(), 1);
    // The active document's applyTemplate call asks for the highlighter; two other calls do not.
    EXPECT_EQ(host->withHl, 1); // the active document with the highlighter
    EXPECT_EQ(host->withoutHl, 2);
    const IniFile written(dir.filePath("Calamint.ini"));
    EXPECT_TRUE(written.readBool("Recovery", "ReloadUnmodifiedWithoutAsking", false));
    EXPECT_FALSE(written.readBool("Edit_Template", "OpenedFilesSheet_TabVisible", true));
    EXPECT_EQ(written.readInt("Edit_Template", "MRUList_MaxItems", 0), 4);
}

TEST_F(PreferencesDialogTest, AFailedWriteIsReportedOnceAndTheOtherStepsStillRun) {
    touch(dir.filePath("blocker")); // a file where the settings file's folder should be
    // The settings file lies under a path whose folder is a plain file, so writing it fails.
    test::Host blocked(dir.filePath("blocker/Calamint.ini"));
    blocked.docs.push_back(std::make_unique<test::Doc>());
    TPrefForm form(blocked);
    child<DigitSpinBox>(&form, "TabWidth")->setValue(5);
    child<DigitSpinBox>(&form, "MRU")->setValue(7);
    form.accept();
    // The failed write yields one error, and the editor options and the recent-file limit are
    // still applied.
    EXPECT_EQ(blocked.errors.size(), 1);
    EXPECT_EQ(blocked.templ.options().tabWidth, 5);
    EXPECT_EQ(blocked.docs[0]->editor()->options().tabWidth, 5);
    EXPECT_EQ(blocked.recentLimit, 7);
}

} // namespace
} // namespace cm
