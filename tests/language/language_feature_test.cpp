// The language commands end to end on a stand-in main window: the dialogs
// are driven from the event loop, message boxes answered.
#include "language/ui/language_feature.h"
#include "language/fake_host.h"
#include "language/ui/check_dialog.h"
#include "language/ui/speller_dialog.h"
#include "language/ui/word_list_dialog.h"
#include "platform/editor/editor_commands.h"
#include "support/file_fixtures.h"
#include "support/message_box_answers.h"

#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace cm {
namespace {

using test::FakeHost;
using test::MessageBoxAnswers;
using test::whenShown;

// Spelling is answered by an exact, case-sensitive match against known, and every word gets the
// same two suggestions. Synonyms exist only for "happy". The spelling and thesaurus flags let a
// test make both providers report as missing.
struct FakeService : LanguageService {
    // The six anagrams of "stop" here are the same words as in the Anagrams.idx fixture line.
    QStringList known{"the", "cat", "stop", "spot", "tops", "opts", "post", "pots"};
    bool spelling = true, thesaurus = true;
    bool hasSpelling() const override { return spelling; }
    bool hasSynonyms() const override { return thesaurus; }
    bool checkWord(const QString& w) override { return known.contains(w); }
    QStringList suggestions(const QString&) override { return {"the", "tea"}; }
    QStringList synonyms(const QString& w, bool* found) override {
        *found = w == QLatin1String("happy");
        return *found ? QStringList{"blessed", "blissful", "glad"} : QStringList{};
    }
};

class LanguageFeatureTest : public ::testing::Test {
protected:
    // XDG_CONFIG_HOME points into the temporary folder, so anything the feature writes to a
    // per-user config folder lands there. The fake service is set after install, and the document
    // is created last, so every test starts from "teh dgo cat".
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        // The main dictionary knows only "cat", so "teh" and "dgo" are the unknown words that the
        // dictionary checker steps through.
        ASSERT_TRUE(test::writeBytes(dir.filePath("English.dic"), "cat\r\n"));
        ASSERT_TRUE(test::writeBytes(dir.filePath("Calamint.ini"),
                                     "[General]\r\nDictionaryFile=" + dir.filePath("English.dic").toUtf8() + "\r\n"));
        // The line starts with the letters of "stop" in sorted order ("opst"), followed by the
        // words made of them.
        ASSERT_TRUE(test::writeBytes(dir.filePath("Anagrams.idx"), "opst opts post pots spot stop tops\n"));
        host = std::make_unique<FakeHost>(dir.filePath("Calamint.ini"));
        feature.install(*host);
        auto fake = std::make_unique<FakeService>();
        service = fake.get();
        feature.setLanguageService(std::move(fake));
        feature.setAnagramIndexFile(dir.filePath("Anagrams.idx"));
        host->newDocument();
        editor()->loadUtf8("teh dgo cat\n");
    }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }
    Editor* editor() { return host->document->editor(); }

    QTemporaryDir dir;
    std::unique_ptr<FakeHost> host;
    LanguageFeature feature;
    FakeService* service = nullptr;
};

TEST_F(LanguageFeatureTest, SpellCheckerChangesAndAddsInOneUndoStep) {
    QStringList shown;
    whenShown<TjanSpellerF>([&](TjanSpellerF* d) {
        shown << d->txtspell->text() << d->lblContext->selectedText();
        d->txtspell->setText(QStringLiteral("thee"));
        d->btnchange->click();
        shown << d->txtspell->text();
        d->txtspell->setText(QStringLiteral("DoG"));
        d->btnAdd->click(); // no word left: closes with OK
    });
    MessageBoxAnswers answers({QMessageBox::Ok});
    host->run(CommandId("SpellChecker1"));
    // The box and the selected part of the context both show "teh". After Change, the box has
    // moved on to "dgo".
    EXPECT_EQ(shown, (QStringList{"teh", "teh", "dgo"}));
    EXPECT_EQ(answers.texts, QStringList{"The spelling check is complete."});
    EXPECT_EQ(editor()->allText(), QStringLiteral("thee dgo cat\n"));
    EXPECT_TRUE(editor()->isDocModified());
    // The user dictionary is written beside the main one, not under the config folder. The added
    // word is lower-cased, and "dgo" stays in the text because Add changes no text.
    EXPECT_EQ(test::readBytes(dir.filePath("config/Calamint/EnglishUser.dic")), QByteArray("<missing>"));
    EXPECT_EQ(test::readBytes(dir.filePath("EnglishUser.dic")), QByteArray("dog\r\n"));
    // A single undo restores the original text, so the change was applied as one undo step.
    editor()->undo();
    EXPECT_EQ(editor()->allText(), QStringLiteral("teh dgo cat\n"));
}

// A Change followed by Cancel applies nothing: the text is unchanged, and there is no undo entry.
TEST_F(LanguageFeatureTest, SpellCheckerCancelLeavesTheDocumentAlone) {
    whenShown<TjanSpellerF>([](TjanSpellerF* d) {
        d->txtspell->setText(QStringLiteral("the"));
        d->btnchange->click();
        d->btncancel->click();
    });
    MessageBoxAnswers answers({QMessageBox::Ok});
    host->run(CommandId("SpellChecker1"));
    EXPECT_EQ(editor()->allText(), QStringLiteral("teh dgo cat\n"));
    EXPECT_FALSE(editor()->isDocModified());
    EXPECT_FALSE(editor()->canUndo());
}

// Only whole words are replaced, and each keeps its own case pattern: Teh→The, teh→the, TEH→THE,
// while "tehran" is left alone. One undo reverts all three. Text with no matches leaves no undo
// entry.
TEST_F(LanguageFeatureTest, AutoCorrectWholeWordsOneUndoStep) {
    feature.autoCorrect().setItems({{"teh", "the"}});
    editor()->loadUtf8("Teh teh TEH tehran\n");
    host->run(CommandId("EAutoCorrect"));
    EXPECT_EQ(editor()->allText(), QStringLiteral("The the THE tehran\n"));
    editor()->undo();
    EXPECT_EQ(editor()->allText(), QStringLiteral("Teh teh TEH tehran\n"));

    editor()->loadUtf8("nothing to do\n");
    host->run(CommandId("EAutoCorrect"));
    EXPECT_FALSE(editor()->isDocModified());
    EXPECT_FALSE(editor()->canUndo());
}

// shutdown writes Registry.ini only when the list has changed. The first call, with nothing
// changed, creates no file. The second call writes the one pair as "pattern,replacement".
TEST_F(LanguageFeatureTest, AutoCorrectListIsWrittenOnlyWhenChanged) {
    const QString registry = dir.filePath("config/Calamint/Registry.ini");
    feature.shutdown();
    EXPECT_EQ(test::readBytes(registry), QByteArray("<missing>"));
    feature.autoCorrect().addItem({"teh", "the"});
    feature.shutdown();
    EXPECT_EQ(test::readBytes(registry), QByteArray("[Software\\Calamint\\AutoCorrect]\r\nReplaceItems=teh,the\r\n"));
}

// The engine is found through the host's service registry. After preferencesApplied,
// DictionaryFile is read again, and the new file replaces the old one rather than adding to it:
// "chat" becomes known and "cat" no longer is.
TEST_F(LanguageFeatureTest, PreferencesReachTheEngineAndReloadAChangedDictionary) {
    EXPECT_EQ(host->services().find<cm::AutoCorrectEngine>(), &feature.autoCorrect());
    ASSERT_TRUE(test::writeBytes(dir.filePath("Fr.dic"), "chat\r\n"));
    EXPECT_FALSE(feature.speller().isKnown(u"chat"));
    host->settingsFile().writeString("General", "DictionaryFile", dir.filePath("Fr.dic"));
    emit host->preferencesApplied();
    EXPECT_TRUE(feature.speller().isKnown(u"chat"));
    EXPECT_FALSE(feature.speller().isKnown(u"cat"));
}

// A separator typed after a word (space, comma, line break or tab) corrects the word before it.
// "tehx" is not a whole match, so it stays.
TEST_F(LanguageFeatureTest, AutoCorrectWhileTyping) {
    feature.autoCorrect().setItems({{"teh", "the"}});
    feature.autoCorrect().options.beepOnAutoCorrect = false;
    editor()->loadUtf8("");
    for (QChar c : QStringLiteral("Teh teh,tehx"))
        editor()->execute(ec::Char, c);
    editor()->execute(ec::LineBreak);
    for (QChar c : QStringLiteral("teh"))
        editor()->execute(ec::Char, c);
    editor()->execute(ec::Tab);
    EXPECT_TRUE(editor()->allText().startsWith(QStringLiteral("The the,tehx\nthe")))
        << editor()->allText().toStdString();
    // With correction disabled, the same separators leave " teh " as typed.
    feature.autoCorrect().options.enabled = false;
    for (QChar c : QStringLiteral(" teh "))
        editor()->execute(ec::Char, c);
    EXPECT_TRUE(editor()->allText().endsWith(QStringLiteral(" teh ")));

    // On a mouse press, when asked, the word before the caret is corrected.
    feature.autoCorrect().options.enabled = true;
    // Columns are 1-based here: column 6 is just after "teh" in "x teh". The caret is set again
    // before the second click, because the first click may have moved it.
    editor()->loadUtf8("x teh");
    editor()->setCaret(1, 6);
    QTest::mouseClick(editor()->viewport(), Qt::LeftButton);
    EXPECT_EQ(editor()->allText(), QStringLiteral("x teh"));
    editor()->setCaret(1, 6);
    feature.autoCorrect().options.autoCorrectOnMouseDown = true;
    QTest::mouseClick(editor()->viewport(), Qt::LeftButton);
    EXPECT_EQ(editor()->allText(), QStringLiteral("x the"));
}

// 24 words checked is every ordering of the four letters, and the fake knows 6 of them. "Insert
// all" puts the list, joined by line breaks, at the caret after the leading "s": "s" + "stop…pots"
// + "top" gives the expected text.
TEST_F(LanguageFeatureTest, AnagramsListInsertAndCount) {
    editor()->loadUtf8("stop\n");
    editor()->setCaret(1, 2);
    QStringList listed;
    whenShown<TAnagramsForm>([&](TAnagramsForm* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Anagrams"));
        for (int i = 0; i < f->A->count(); ++i)
            listed << f->A->item(i)->text();
        f->AllBtn->click();
    });
    MessageBoxAnswers answers({QMessageBox::Ok});
    host->run(CommandId("Anagrams"));
    EXPECT_EQ(listed, (QStringList{"stop", "spot", "tops", "opts", "post", "pots"}));
    EXPECT_EQ(answers.texts, QStringList{"Anagram Search Check Complete\n24 words checked\n6 anagrams found"});
    EXPECT_EQ(editor()->allText(), QStringLiteral("sstop\nspot\ntops\nopts\npost\npotstop\n"));
}

// Answering No to the length warning ends the command, so the warning is the only message shown.
TEST_F(LanguageFeatureTest, LongWordAsksFirst) {
    editor()->loadUtf8("abcdefg\n");
    MessageBoxAnswers answers({QMessageBox::No});
    host->run(CommandId("Anagrams"));
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_TRUE(
        answers.texts[0].startsWith(QStringLiteral("You should be warned that the word you selected is 7 "
                                                   "characters long. This means")));
}

// Synonyms reuse the anagrams form with a different button label, and Close inserts nothing. With
// both providers off, each command reports that it is unavailable instead of opening its dialog.
TEST_F(LanguageFeatureTest, SynonymsAndUnavailableProviders) {
    editor()->loadUtf8("happy\n");
    QStringList listed;
    whenShown<TAnagramsForm>([&](TAnagramsForm* f) {
        EXPECT_EQ(f->AllBtn->text(), QStringLiteral("&Insert Synonyms"));
        for (int i = 0; i < f->A->count(); ++i)
            listed << f->A->item(i)->text();
        f->CloseBtn->click();
    });
    host->run(CommandId("Synonims"));
    EXPECT_EQ(listed, (QStringList{"blessed", "blissful", "glad"}));
    EXPECT_EQ(editor()->allText(), QStringLiteral("happy\n"));

    service->spelling = service->thesaurus = false;
    MessageBoxAnswers answers({QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok});
    for (const char* id : {"SpellCheck", "Anagrams", "Synonims"})
        host->run(CommandId(id));
    EXPECT_EQ(answers.texts, (QStringList{"Hunspell Spell Checker is unavailable.",
                                          "Hunspell Anagrams are unavailable.", "MyThes Synonyms are unavailable."}));
}

// Clicking the first suggestion makes it the replacement, so Change turns "teh" into "the". Cancel
// at "dgo" keeps that change, and the summary still counts it.
TEST_F(LanguageFeatureTest, HunspellCheckKeepsChangesAndCounts) {
    whenShown<SpellCheckDialog>([](SpellCheckDialog* d) {
        d->SuggestionList->item(0)->setSelected(true);
        emit d->SuggestionList->itemClicked(d->SuggestionList->item(0));
        d->ChangeBtn->click(); // "teh" -> "the"
        d->CancelBtn->click(); // at "dgo"
    });
    {
        MessageBoxAnswers answers({QMessageBox::Ok});
        host->run(CommandId("SpellCheck"));
        EXPECT_EQ(editor()->allText(), QStringLiteral("the dgo cat\n"));
        EXPECT_EQ(answers.texts, QStringList{"Spell Check Complete\n1 words changed"});
    }

    // When every word is known, the summary reports 0 changes and the document is not touched.
    editor()->loadUtf8("the cat\n");
    MessageBoxAnswers none({QMessageBox::Ok});
    host->run(CommandId("SpellCheck"));
    EXPECT_EQ(none.texts, QStringList{"Spell Check Complete\n0 words changed"});
    EXPECT_FALSE(editor()->isDocModified());
}

} // namespace
} // namespace cm
