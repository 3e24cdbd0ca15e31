// The dictionary spell checker: lookup, the user dictionary, and checks
// driven by a scripted dialog.
#include "language/core/jan_speller.h"
#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace cm {
namespace {

SpellerDictionary dictionary(const char* text) {
    SpellerDictionary d;
    d.setText(text);
    return d;
}

// Lookup ignores case and matches whole lines only. It starts at the entry for the word's first
// letter, so in an unsorted file "cat" placed before "apple" is never reached, while "cow" is
// found.
TEST(SpellerDictionary, LooksUpWholeLinesFromTheLettersStart) {
    struct Case {
        const char* text;
        const char* word;
        bool known;
    } cases[] = {
        {"cat\r\ndog\r\n", "cat", true},
        {"cat\r\ndog\r\n", "Dog", true},
        {"cat\r\ndog\r\n", "DOG", true},
        {"thing\r\n", "ing", false}, // an ending of a word is no word
        {"cat\r\ndog", "dog", true}, // last line without CR LF
        {"cat\ndog\n", "dog", true}, // LF line ends
        {"cat\r\ndog\r\n", "do", false},
        {"apple\r\ncat\r\napple\r\n", "apple", true},
        {"cat\r\napple\r\ncow\r\n", "cat", false}, // before the start entry of "c"
        {"cat\r\napple\r\ncow\r\n", "cow", true},
        {"", "cat", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.word);
        EXPECT_EQ(dictionary(c.text).contains(QString::fromLatin1(c.word)), c.known);
    }
}

// The table gives the 0-based line of the first word for each letter. A letter past the last one
// used, such as 'z', also takes the entry of the letter before it (3).
TEST(SpellerDictionary, StartTable) {
    const SpellerDictionary d = dictionary("ant\r\nbee\r\nbug\r\ndog\r\n");
    EXPECT_EQ(d.startLine('a'), 0);
    EXPECT_EQ(d.startLine('b'), 1);
    EXPECT_EQ(d.startLine('c'), 1); // no words: the previous letter's entry
    EXPECT_EQ(d.startLine('d'), 3);
    EXPECT_EQ(d.startLine('z'), 3);
}

// The word is lower-cased and inserted in sorted order, and the last line gets its missing CR LF
// so that words never run together. An empty word or a word with a line break is rejected, and the
// text is left as it was.
TEST(SpellerDictionary, AddWordLowerCasesSortsAndNeverGlues) {
    SpellerDictionary d = dictionary("cat\r\nzebra"); // no final CR LF
    EXPECT_TRUE(d.addWord(QStringLiteral("DoG")));
    EXPECT_EQ(d.text(), QByteArray("cat\r\ndog\r\nzebra\r\n"));
    EXPECT_TRUE(d.contains(u"dog"));
    EXPECT_FALSE(d.addWord(QString()));
    EXPECT_FALSE(d.addWord(QStringLiteral("two\r\nwords")));
    EXPECT_EQ(d.text(), QByteArray("cat\r\ndog\r\nzebra\r\n"));
}

// "User" goes before the extension of the file name only; dots in folder names are ignored. A name
// with no extension just gets it appended.
TEST(SpellerDictionary, UserFileNameGoesBeforeTheLastExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"/d/Dictionary/English.dic", "/d/Dictionary/EnglishUser.dic"},
        {"/x/my.dic/Fr.dic", "/x/my.dic/FrUser.dic"},
        {"/x/a.b.dic", "/x/a.bUser.dic"},
        {"/x/words", "/x/wordsUser"},
    };
    for (const auto& [main, user] : cases)
        EXPECT_EQ(userDictionaryFileName(QString::fromLatin1(main)), QString::fromLatin1(user));
}

// Plays the dialog's buttons in order; each step sees the session.
struct ScriptedDialog : SpellerDialogDriver {
    using Step = std::function<bool(SpellerSession&)>; // false: no word left
    std::vector<Step> steps;
    bool cancelAtEnd = false;
    QStringList shown;
    int runs = 0;
    bool run(SpellerSession& s) override {
        ++runs;
        for (const Step& step : steps) {
            shown << s.word();
            if (!step(s))
                return true; // end of text closes with OK
        }
        return !cancelAtEnd;
    }
};

class SpellerCheck : public ::testing::Test {
protected:
    // The main dictionary knows cat, is and n. The user dictionary path is derived to sit beside
    // it.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        mainFile = dir.filePath(QStringLiteral("English.dic"));
        ASSERT_TRUE(test::writeBytes(mainFile, "cat\r\nis\r\nn\r\n"));
        speller.LoadMainDictionary(mainFile);
        speller.LoadUserDictionary(userDictionaryFileName(mainFile));
    }
    QTemporaryDir dir;
    QString mainFile;
    TjanSpeller speller;
};

// "teh" becomes "thee". "DoG" is added and saved as "dog", but "dgo" stays in the text. "cat" is
// known, so add finds no word left and the check ends with OK.
TEST_F(SpellerCheck, ChangeThenAddThenEnd) {
    ScriptedDialog dialog;
    dialog.steps = {[](SpellerSession& s) { return s.change(QStringLiteral("thee")); },
                    [](SpellerSession& s) { return s.add(QStringLiteral("DoG")); }};
    const QString text = QStringLiteral("teh dgo cat\r\n");
    const SpellCheckResult r = speller.CheckText(text, dialog);
    EXPECT_EQ(r.outcome, SpellCheckOutcome::Ok);
    EXPECT_EQ(dialog.shown, (QStringList{"teh", "dgo"}));
    EXPECT_EQ(applyTextEdits(text, r.edits), QStringLiteral("thee dgo cat\r\n"));
    EXPECT_EQ(test::readBytes(dir.filePath(QStringLiteral("EnglishUser.dic"))), QByteArray("dog\r\n"));
    EXPECT_TRUE(r.writeError.isEmpty());
}

// Edit offsets refer to the original text: "bbb" starts at 7 even though "xxxxx" is three
// characters longer than "aa". The skipped "cc" produces no edit.
TEST_F(SpellerCheck, ChangedLengthsKeepTheFollowingPositions) {
    ScriptedDialog dialog;
    dialog.steps = {[](SpellerSession& s) { return s.change(QStringLiteral("xxxxx")); },
                    [](SpellerSession& s) { return s.change(QStringLiteral("y")); },
                    [](SpellerSession& s) { return s.skip(); }};
    const QString text = QStringLiteral("aa cat bbb, cc! cat");
    const SpellCheckResult r = speller.CheckText(text, dialog);
    EXPECT_EQ(dialog.shown, (QStringList{"aa", "bbb", "cc"}));
    EXPECT_EQ(r.edits, (TextEdits{{0, 2, "xxxxx"}, {7, 3, "y"}}));
    EXPECT_EQ(applyTextEdits(text, r.edits), QStringLiteral("xxxxx cat y, cc! cat"));
}

// "CAT" and the final "is" are known regardless of case, so they are never shown.
TEST_F(SpellerCheck, WordsAreAsciiLetterRuns) {
    ScriptedDialog dialog;
    dialog.steps.assign(10, [](SpellerSession& s) { return s.skip(); });
    speller.CheckText(QStringLiteral("isn't CAT's x2y caf\u00e9 is"), dialog);
    // Apostrophes, digits and non-ASCII letters separate words.
    EXPECT_EQ(dialog.shown, (QStringList{"isn", "t", "s", "x", "y", "caf"}));
}

// Cancel drops the edits, but the added word is still saved to the user file.
TEST_F(SpellerCheck, CancelKeepsTheTextButWritesAddedWords) {
    ScriptedDialog dialog;
    dialog.steps = {[](SpellerSession& s) { return s.change(QStringLiteral("the")); },
                    [](SpellerSession& s) { return s.add(QStringLiteral("dgo")); }};
    dialog.cancelAtEnd = true;
    const SpellCheckResult r = speller.CheckText(QStringLiteral("teh dgo zzz"), dialog);
    EXPECT_EQ(r.outcome, SpellCheckOutcome::Cancelled);
    EXPECT_TRUE(r.edits.empty());
    EXPECT_EQ(test::readBytes(dir.filePath(QStringLiteral("EnglishUser.dic"))), QByteArray("dgo\r\n"));
}

// Case is ignored and punctuation separates words, so every word is known and the dialog never
// runs.
TEST_F(SpellerCheck, NoUnknownWordsShowsNoDialog) {
    ScriptedDialog dialog;
    const SpellCheckResult r = speller.CheckText(QStringLiteral("Cat IS cat.\r\n"), dialog);
    EXPECT_EQ(r.outcome, SpellCheckOutcome::Ok);
    EXPECT_EQ(dialog.runs, 0);
    EXPECT_TRUE(r.edits.empty());
}

// An empty box leaves the same word shown again, records no edit, and does not touch the user
// dictionary.
TEST_F(SpellerCheck, EmptyBoxChangesAndAddsNothing) {
    ScriptedDialog dialog;
    dialog.steps = {[](SpellerSession& s) { return s.change(QString()); },
                    [](SpellerSession& s) { return s.add(QString()); }};
    dialog.cancelAtEnd = false;
    const SpellCheckResult r = speller.CheckText(QStringLiteral("teh"), dialog);
    EXPECT_EQ(dialog.shown, (QStringList{"teh", "teh"}));
    EXPECT_TRUE(r.edits.empty());
    EXPECT_FALSE(speller.userModified());
}

// A missing main dictionary gives NoDictionary as the outcome. An unwritable user file still ends
// the check with OK, but writeError is filled and the added word stays pending.
TEST_F(SpellerCheck, MissingDictionaryAndFailedWrite) {
    ScriptedDialog dialog;
    TjanSpeller none;
    none.LoadMainDictionary(dir.filePath(QStringLiteral("missing.dic")));
    EXPECT_EQ(none.CheckText(QStringLiteral("teh"), dialog).outcome, SpellCheckOutcome::NoDictionary);

    speller.LoadUserDictionary(dir.filePath(QStringLiteral("no/such/folder/EnglishUser.dic")));
    dialog.steps = {[](SpellerSession& s) { return s.add(QStringLiteral("teh")); }};
    const SpellCheckResult r = speller.CheckText(QStringLiteral("teh"), dialog);
    EXPECT_EQ(r.outcome, SpellCheckOutcome::Ok);
    EXPECT_TRUE(r.writeError.startsWith(QStringLiteral("Unable to write to ")));
    EXPECT_TRUE(speller.userModified()); // kept for a later try
}

// The context starts at the unknown word, "q…", and is cut at 75 characters out of 100.
TEST_F(SpellerCheck, ContextIsSeventyFiveCharactersFromTheWord) {
    ScriptedDialog dialog;
    QString context;
    dialog.steps = {[&](SpellerSession& s) {
        context = s.context();
        return false;
    }};
    const QString text = QStringLiteral("cat ") + QString(100, QLatin1Char('q'));
    speller.CheckText(text, dialog);
    EXPECT_EQ(context, QString(75, QLatin1Char('q')));
}

} // namespace
} // namespace cm
