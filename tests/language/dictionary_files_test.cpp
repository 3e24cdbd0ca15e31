// The files made at build time: English.dic and the anagram index.
#include "language/core/anagrams.h"
#include "language/core/dictionary_gen.h"
#include "language/core/language_service.h"
#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

namespace cm {
namespace {

// Folder of the generated dictionary files, under the build directory given by CM_BUILD_DIR.
const QString kDictionaryDir = QStringLiteral(CM_BUILD_DIR "/share/calamint/Dictionary");

TEST(DictionaryGen, SplitsLowerCasesAndDropsNonAscii) {
    // Words are split at non-letters, so isn't gives isn and t. The non-ASCII word is dropped
    // whole, and the rest are lower-cased, listed once, sorted and ended with CRLF.
    EXPECT_EQ(makeEnglishDictionary("\xc3\x85ngstr\xc3\xb6m\nisn't\r\nCat\ncat\n\nzoo\n"),
              QByteArray("cat\r\nisn\r\nt\r\nzoo\r\n"));
}

TEST(DictionaryGen, EnglishDicHasTheExpectedLinesAndFormat) {
    const QByteArray bytes = test::readBytes(kDictionaryDir + QStringLiteral("/English.dic"));
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    QList<QByteArray> lines = bytes.split('\n');
    // Splitting after the final newline leaves an empty last element, which is removed.
    lines.removeLast();
    EXPECT_EQ(lines.size(), 73493);
    QByteArray previous;
    for (const QByteArray& crLine : lines) {
        ASSERT_TRUE(crLine.endsWith('\r')) << crLine.constData();
        const QByteArray line = crLine.chopped(1);
        ASSERT_TRUE(!line.isEmpty() && std::all_of(line.begin(), line.end(), [](char c) {
            return c >= 'a' && c <= 'z';
        })) << line.constData();
        // Each line must be greater than the one before it, so a duplicate or an out-of-order line
        // fails.
        ASSERT_LT(previous, line); // sorted, each once
        previous = line;
    }
    // rathe is not in English.dic, though the index check below finds it as a candidate for earth.
    EXPECT_FALSE(bytes.contains("\r\nrathe\r\n"));
}

TEST(DictionaryGen, IndexMatchesBruteForceOnSampledWords) {
    HunspellService hunspell;
    if (!hunspell.hasSpelling())
        GTEST_SKIP() << "Hunspell en_US is not installed";
    AnagramIndex index;
    ASSERT_TRUE(index.load(kDictionaryDir + QStringLiteral("/Anagrams.idx")));
    EXPECT_TRUE(index.candidates(QStringLiteral("earth")).contains(QStringLiteral("rathe")));

    const QByteArray text = test::readBytes(kDictionaryDir + QStringLiteral("/Anagrams.idx"));
    QStringList sample;
    const QList<QByteArray> lines = text.split('\n');
    // Every 97th line supplies its first word after the key. Only 2 to 6 letters are kept, so
    // brute force stays at most 6! = 720 arrangements per word.
    for (qsizetype i = 0; i < lines.size() && sample.size() < 400; i += 97) {
        const QByteArray word = lines[i].mid(lines[i].indexOf(' ') + 1).split(' ').first();
        if (word.size() >= 2 && word.size() <= 6)
            sample << QString::fromUtf8(word);
    }
    for (qsizetype i = 1; sample.size() < 400; i += 89) // top up from other lines
        if (const QByteArray w = lines[i % lines.size()].split(' ').last(); w.size() >= 2 && w.size() <= 6)
            sample << QString::fromUtf8(w);
    // Both searches use the same Hunspell check, so any difference comes from the index.
    const AcceptWord accept = [&hunspell](const QString& w) { return hunspell.checkWord(w); };
    for (const QString& word : sample) {
        SCOPED_TRACE(word.toStdString());
        const AnagramResult fast = findAnagrams(word, accept, &index);
        const AnagramResult slow = findAnagramsBruteForce(word, accept);
        ASSERT_EQ(fast.anagrams, slow.anagrams);
        ASSERT_EQ(fast.wordsChecked, slow.wordsChecked);
    }
    const AnagramResult stop = findAnagrams(QStringLiteral("stop"), accept, &index);
    EXPECT_EQ(stop.anagrams, (QStringList{"stop", "spot", "tops", "opts", "post", "pots"}));
}

TEST(DictionaryGen, SystemThesaurusListsHappy) {
    HunspellService service;
    if (!service.hasSynonyms())
        GTEST_SKIP() << "MyThes en_US is not installed";
    bool found = false;
    const QStringList list = service.synonyms(QStringLiteral("Happy"), &found);
    EXPECT_TRUE(found);
    ASSERT_GE(list.size(), 2);
    // The first two synonyms are fixed, and the antonym must not appear.
    EXPECT_EQ(list.mid(0, 2), (QStringList{"blessed", "blissful"}));
    EXPECT_FALSE(list.contains(QStringLiteral("unhappy")));
}

} // namespace
} // namespace cm
