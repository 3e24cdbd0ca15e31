// The anagram search: generation order, counts, the index against brute
// force, cancelling.
#include "language/core/anagrams.h"
#include "support/file_fixtures.h"

#include <gtest/gtest.h>
#include <QSet>
#include <QTemporaryDir>

namespace cm {
namespace {

// Mixed-case words, a repeat in another case and one with an apostrophe, to exercise lower-casing
// and filtering.
const QStringList kWords = {"stop", "spot", "tops",  "opts",  "post",  "pots",  "Stop's", "noon",
                            "on",   "no",   "earth", "heart", "hater", "rathe", "Tops"};

// Matches lower-cased words exactly, so a candidate is accepted only in lower case.
AcceptWord acceptFrom(const QStringList& words) {
    QSet<QString> set;
    for (const QString& w : words)
        set.insert(w.toLower());
    return [set](const QString& w) { return set.contains(w); };
}

// Builds the index text, writes it to the temporary folder and loads it back. Failures are
// recorded, and the index is returned either way.
AnagramIndex indexOf(const QStringList& words, QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("Anagrams.idx"));
    EXPECT_TRUE(test::writeBytes(path, AnagramIndex::build(words)));
    AnagramIndex index;
    EXPECT_TRUE(index.load(path));
    return index;
}

TEST(Anagrams, ListsInGenerationOrderAndCountsEveryArrangement) {
    QTemporaryDir dir;
    const AnagramIndex index = indexOf(kWords, dir);
    // The same search runs once with the index and once with nullptr.
    for (const AnagramIndex* which : {&index, static_cast<const AnagramIndex*>(nullptr)}) {
        const AnagramResult r = findAnagrams(QStringLiteral("Stop"), acceptFrom(kWords), which);
        EXPECT_EQ(r.anagrams, (QStringList{"stop", "spot", "tops", "opts", "post", "pots"}));
        // Four letters give 4! = 24 arrangements, counted even when found through the index.
        EXPECT_EQ(r.wordsChecked, QStringLiteral("24"));
        EXPECT_EQ(r.found, 6);
        const AnagramResult noon = findAnagrams(QStringLiteral("noon"), acceptFrom(kWords), which);
        // The repeated letters make duplicate arrangements, but the count stays 24.
        EXPECT_EQ(noon.anagrams, QStringList{"noon"}); // each once, though generated four times
        EXPECT_EQ(noon.wordsChecked, QStringLiteral("24"));
    }
}

TEST(Anagrams, IndexEqualsBruteForce) {
    QTemporaryDir dir;
    const AnagramIndex index = indexOf(kWords, dir);
    const AcceptWord accept = acceptFrom(kWords);
    for (const char* w : {"earth", "tops", "on", "noon", "xyz", "a", "hater"}) {
        SCOPED_TRACE(w);
        const AnagramResult a = findAnagrams(QString::fromLatin1(w), accept, &index);
        const AnagramResult b = findAnagramsBruteForce(QString::fromLatin1(w), accept);
        EXPECT_EQ(a.anagrams, b.anagrams);
        EXPECT_EQ(a.wordsChecked, b.wordsChecked);
    }
    // A word with a non-letter is searched by brute force.
    const AnagramResult digits = findAnagrams(QStringLiteral("o1"), acceptFrom({"1o"}), &index);
    EXPECT_EQ(digits.anagrams, QStringList{"1o"});
}

TEST(Anagrams, IndexFormatAndFactorials) {
    // Lines are keyed by the sorted lower-case letters and sorted by key. Words are lower-cased
    // and listed once, and the word with an apostrophe is left out.
    EXPECT_EQ(AnagramIndex::build({"Stop", "pots", "it's", "no", "on", "pots"}),
              QByteArray("no no on\nopst pots stop\n"));
    EXPECT_EQ(factorialText(0), QStringLiteral("1"));
    EXPECT_EQ(factorialText(7), QStringLiteral("5040"));
    // The text stays exact beyond 64 bits: 25! has 26 digits.
    EXPECT_EQ(factorialText(25), QStringLiteral("15511210043330985984000000"));
}

TEST(Anagrams, BruteForceStopsWhenCancelled) {
    int asked = 0;
    const AnagramResult r = findAnagramsBruteForce(
        QStringLiteral("abcdefgh"), [](const QString&) { return false; }, [&asked] { return ++asked >= 100; });
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(asked, 100);
}

} // namespace
} // namespace cm
