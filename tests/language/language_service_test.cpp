// The Hunspell/MyThes service on small fixture files, and the whole-text
// check that uses it.
#include "language/core/language_service.h"
#include "language/core/check_all_text.h"
#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

namespace cm {
namespace {

// A MyThes thesaurus: the data file and its index of byte offsets.
void writeThesaurus(const QString& idx, const QString& dat,
                    const std::vector<std::pair<QByteArray, QList<QByteArray>>>& entries) {
    // Both files start with the encoding line. The index's second line is the number of entries.
    QByteArray data = "UTF-8\n";
    QByteArray index = "UTF-8\n" + QByteArray::number(qsizetype(entries.size())) + "\n";
    for (const auto& [word, meanings] : entries) {
        // data.size() is the byte offset where this word's header is about to be written: 6 for
        // the first entry, right after "UTF-8\n".
        index += word + "|" + QByteArray::number(data.size()) + "\n";
        // The header is the word, then the number of meaning lines that follow it.
        data += word + "|" + QByteArray::number(meanings.size()) + "\n";
        for (const QByteArray& m : meanings)
            data += m + "\n";
    }
    ASSERT_TRUE(test::writeBytes(idx, index));
    ASSERT_TRUE(test::writeBytes(dat, data));
}

class Service : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // share/hunspell and share/mythes mirror the layout of an XDG data folder, so the path
        // search can find them. The .dic file starts with its word count, 4.
        ASSERT_TRUE(QDir().mkpath(dir.filePath("share/hunspell")));
        ASSERT_TRUE(QDir().mkpath(dir.filePath("share/mythes")));
        ASSERT_TRUE(
            test::writeBytes(dir.filePath("share/hunspell/en_US.aff"), "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n"));
        ASSERT_TRUE(test::writeBytes(dir.filePath("share/hunspell/en_US.dic"), "4\ncat\nstop\nthe\nhappy\n"));
        writeThesaurus(dir.filePath("share/mythes/th_en_US_v2.idx"), dir.filePath("share/mythes/th_en_US_v2.dat"),
                       {{"happy",
                         {"(adj)|blessed (similar term)|glad (related term)|unhappy (antonym)",
                          "(adj)|felicitous|fortunate (similar term)"}}});
    }
    QTemporaryDir dir;
};

// XDG_DATA_HOME and the first XDG_DATA_DIRS entry hold nothing, so the files are found in the
// second entry. A default-constructed service finds them the same way.
TEST_F(Service, FindsProvidersUnderXdgDataFolders) {
    qputenv("XDG_DATA_HOME", dir.filePath("none").toUtf8());
    qputenv("XDG_DATA_DIRS", (dir.filePath("empty") + ":" + dir.filePath("share")).toUtf8());
    const HunspellPaths paths = findHunspellPaths();
    EXPECT_EQ(paths.aff, dir.filePath("share/hunspell/en_US.aff"));
    EXPECT_EQ(paths.thesDat, dir.filePath("share/mythes/th_en_US_v2.dat"));
    HunspellService service;
    EXPECT_TRUE(service.hasSpelling());
    EXPECT_TRUE(service.hasSynonyms());

    // With no folder holding the files, both providers report as missing. Queries return false or
    // empty, and found is set to false.
    qputenv("XDG_DATA_DIRS", dir.filePath("empty").toUtf8());
    HunspellService none;
    EXPECT_FALSE(none.hasSpelling());
    EXPECT_FALSE(none.hasSynonyms());
    EXPECT_FALSE(none.checkWord(QStringLiteral("cat")));
    bool found = true;
    EXPECT_TRUE(none.synonyms(QStringLiteral("happy"), &found).isEmpty());
    EXPECT_FALSE(found);
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_DIRS");
}

// A capitalised word is accepted, and so is a capitalised synonym query. The synonyms from both
// meanings are flattened in file order: notes are stripped, the antonym is dropped, and the
// "(adj)" category is not listed.
TEST_F(Service, SpellsSuggestsAndListsSynonyms) {
    HunspellService s({dir.filePath("share/hunspell/en_US.aff"), dir.filePath("share/hunspell/en_US.dic"),
                       dir.filePath("share/mythes/th_en_US_v2.idx"), dir.filePath("share/mythes/th_en_US_v2.dat")});
    EXPECT_TRUE(s.checkWord(QStringLiteral("cat")));
    EXPECT_TRUE(s.checkWord(QStringLiteral("Cat")));
    EXPECT_FALSE(s.checkWord(QStringLiteral("cta")));
    EXPECT_TRUE(s.suggestions(QStringLiteral("cta")).contains(QStringLiteral("cat")));
    bool found = false;
    EXPECT_EQ(s.synonyms(QStringLiteral("Happy"), &found), (QStringList{"blessed", "glad", "felicitous", "fortunate"}));
    EXPECT_TRUE(found);
    // An empty word yields no synonyms and sets found to false.
    EXPECT_TRUE(s.synonyms(QString(), &found).isEmpty());
    EXPECT_FALSE(found);
}

// A trailing parenthesised note is removed; an antonym entry becomes an empty string.
TEST(SynonymEntry, StripsNotesAndDropsAntonyms) {
    EXPECT_EQ(synonymEntry(QStringLiteral("blessed (similar term)")), QStringLiteral("blessed"));
    EXPECT_EQ(synonymEntry(QStringLiteral("well-chosen")), QStringLiteral("well-chosen"));
    EXPECT_EQ(synonymEntry(QStringLiteral("unhappy (antonym)")), QString());
}

// A speller that knows a fixed set of words and counts the questions.
struct FakeService : LanguageService {
    QStringList known{"the", "cat", "sat"};
    int asked = 0;
    bool hasSpelling() const override { return true; }
    bool hasSynonyms() const override { return false; }
    bool checkWord(const QString& w) override {
        ++asked;
        return known.contains(w);
    }
    QStringList suggestions(const QString& w) override { return {w + "?"}; }
    QStringList synonyms(const QString&, bool* found) override {
        *found = false;
        return {};
    }
};

// The words are teh, cat, sta, teh, the and zzz. Only five are distinct, so answers are cached per
// word.
TEST(CheckAllText, ChangesCountOnlyRealChangesAndCancelKeepsThem) {
    FakeService service;
    const QString text = QStringLiteral("teh cat sta teh, the zzz");
    CheckAllTextSession s(service, text);
    ASSERT_TRUE(s.findNext());
    EXPECT_EQ(s.word(), QStringLiteral("teh"));
    EXPECT_EQ(s.suggestions(), QStringList{"teh?"});
    ASSERT_TRUE(s.change(QStringLiteral("the")));
    EXPECT_EQ(s.word(), QStringLiteral("sta"));
    // Changing a word to itself moves to the next word like a change, but it is not counted.
    ASSERT_TRUE(s.change(QStringLiteral("sta"))); // left as it was: no change
    // The second "teh" is offered again, because changing the first one does not carry over to
    // later copies.
    EXPECT_EQ(s.word(), QStringLiteral("teh"));
    ASSERT_TRUE(s.ignore());
    EXPECT_EQ(s.word(), QStringLiteral("zzz"));
    // Cancel here: what was changed stays.
    EXPECT_EQ(s.changedWords(), 1);
    EXPECT_EQ(applyTextEdits(text, s.edits()), QStringLiteral("the cat sta teh, the zzz"));
    EXPECT_EQ(service.asked, 5); // each distinct word asked once
    EXPECT_EQ(checkAllTextSummary(0), QStringLiteral("Spell Check Complete\n0 words changed"));
}

} // namespace
} // namespace cm
