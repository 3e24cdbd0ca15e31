#pragma once
// The anagram search: every arrangement of a word's letters that the speller
// accepts, in the order in which the arrangements are generated (prefix by
// prefix, the remaining letters taken first to last). An index made at build
// time from word lists gives the candidates; without it (or for a word with
// characters other than letters) every arrangement is tried.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace cm {

class AnagramIndex {
public:
    // Reads an index file; false (and empty) when it cannot be read.
    bool load(const QString& path);
    bool isLoaded() const { return !m_text.isEmpty(); }
    // The words of the index with the same letters as word (lower case).
    QStringList candidates(const QString& word) const;

    // The key of a word: its characters sorted.
    static QString key(const QString& word);
    // The index file: a line "KEY WORD WORD..." per key, sorted by key; the
    // words lower-cased, of letters only, each once.
    static QByteArray build(const QStringList& words);

private:
    QByteArray m_text;
    std::vector<qsizetype> m_lines; // offset of every line
};

struct AnagramResult {
    QStringList anagrams;
    QString wordsChecked; // N factorial, in decimal
    int found = 0;
    bool cancelled = false;
};

using AcceptWord = std::function<bool(const QString&)>;
using IsCancelled = std::function<bool()>;

// The search as the index does it (index may be null: then brute force).
AnagramResult findAnagrams(const QString& word, const AcceptWord& accept, const AnagramIndex* index,
                           const IsCancelled& cancelled = {});
// Every arrangement generated and tried, duplicates included.
AnagramResult findAnagramsBruteForce(const QString& word, const AcceptWord& accept, const IsCancelled& cancelled = {});

// n! in decimal.
QString factorialText(int n);

} // namespace cm
