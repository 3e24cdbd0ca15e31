/*
 * Finds the arrangements of a word's letters that an accept callback approves, either by
 * generating every permutation or by looking up an index whose lines are keyed by the word's
 * sorted letters. AnagramIndex::build writes that index, load reads it and records where each line
 * starts, and candidates binary-searches those lines for the key. findAnagrams falls back to the
 * brute-force search when no index is loaded or the word is not all letters. It sorts index hits
 * with arrangementOf so that they come out in the order the brute-force generation would produce.
 * Both searches report n! in decimal as the number of arrangements, computed without overflow by
 * factorialText.
 */
#include "language/core/anagrams.h"

#include "platform/files/regular_file.h"

#include <QSet>

#include <algorithm>
#include <map>

namespace cm {

namespace {

// An empty word does not count as letters only, so it always takes the brute-force path; isLetter
// accepts any Unicode letter.
bool lettersOnly(const QString& word) {
    return !word.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
}

// The earliest arrangement of word's positions that spells candidate: the
// generation order compares these sequences lexicographically.
std::vector<int> arrangementOf(const QString& word, const QString& candidate) {
    // Each candidate character takes the first unused position holding it. Example: word "tat" and
    // candidate "att" give 'a'→1, 't'→0, 't'→2, so {1,0,2}.
    std::vector<int> positions;
    std::vector<bool> used(size_t(word.size()), false);
    for (const QChar c : candidate) {
        for (qsizetype i = 0; i < word.size(); ++i) {
            if (!used[size_t(i)] && word[i] == c) {
                used[size_t(i)] = true;
                positions.push_back(int(i));
                break;
            }
        }
    }
    return positions;
}

// Holds references to the caller's callbacks and result. prefix grows and shrinks with the
// recursion, and seen keeps a repeated arrangement from being passed to accept again or listed
// twice. Example: "aa" is generated twice but listed once.
struct BruteForce {
    const AcceptWord& accept;
    const IsCancelled& cancelled;
    AnagramResult& result;
    QSet<QString> seen;
    QString prefix;

    void run(const QString& rest) {
        // Once cancelled, every pending recursion level returns without generating more.
        if (result.cancelled)
            return;
        if (rest.isEmpty()) {
            if (!seen.contains(prefix) && accept(prefix)) {
                seen.insert(prefix);
                result.anagrams << prefix;
                ++result.found;
            }
            // Cancellation is polled only at complete arrangements.
            if (cancelled && cancelled())
                result.cancelled = true;
            return;
        }
        // Each remaining letter in turn takes the next position; chop restores the prefix before
        // the next choice.
        for (qsizetype i = 0; i < rest.size(); ++i) {
            prefix.append(rest[i]);
            QString remaining = rest;
            remaining.remove(i, 1);
            run(remaining);
            prefix.chop(1);
        }
    }
};

} // namespace

// Each limb holds nine decimal digits. d*k+carry fits in 64 bits because d < 10^9 and k is an int.
// For n ≤ 1 the loop never runs and the result is "1".
QString factorialText(int n) {
    std::vector<unsigned> digits{1}; // little-endian, base 10^9
    for (int k = 2; k <= n; ++k) {
        unsigned long long carry = 0;
        for (unsigned& d : digits) {
            const unsigned long long v = static_cast<unsigned long long>(d) * unsigned(k) + carry;
            d = unsigned(v % 1000000000ULL);
            carry = v / 1000000000ULL;
        }
        while (carry) {
            digits.push_back(unsigned(carry % 1000000000ULL));
            carry /= 1000000000ULL;
        }
    }
    QString text = QString::number(digits.back());
    for (auto it = digits.rbegin() + 1; it != digits.rend(); ++it)
        text += QStringLiteral("%1").arg(*it, 9, 10, QLatin1Char('0'));
    return text;
}

QString AnagramIndex::key(const QString& word) {
    QString k = word;
    // Sorts by UTF-16 code unit; "listen" gives "eilnst".
    std::sort(k.begin(), k.end());
    return k;
}

QByteArray AnagramIndex::build(const QStringList& words) {
    // std::map orders keys by their UTF-8 bytes, the same byte order candidates relies on for its
    // binary search.
    std::map<QByteArray, QSet<QString>> groups;
    for (const QString& w : words) {
        const QString lower = w.toLower();
        if (lettersOnly(lower))
            groups[key(lower).toUtf8()].insert(lower);
    }
    QByteArray out;
    for (const auto& [k, set] : groups) {
        QStringList list(set.begin(), set.end());
        list.sort();
        out += k + ' ' + list.join(QLatin1Char(' ')).toUtf8() + '\n';
    }
    return out;
}

bool AnagramIndex::load(const QString& path) {
    // Cleared first so that a failed load leaves isLoaded false.
    m_text.clear();
    m_lines.clear();
    if (readRegularFile(path, &m_text) != ReadStatus::Ok) {
        m_text.clear();
        return false;
    }
    // A newline at the very end of the file starts no extra line.
    qsizetype at = 0;
    while (at < m_text.size()) {
        m_lines.push_back(at);
        const qsizetype nl = m_text.indexOf('\n', at);
        at = nl < 0 ? m_text.size() : nl + 1;
    }
    return true;
}

QStringList AnagramIndex::candidates(const QString& word) const {
    const QByteArray k = key(word.toLower()).toUtf8();
    // A line's key is its bytes from the line start up to the next space.
    auto keyOf = [this](qsizetype line) {
        const qsizetype space = m_text.indexOf(' ', line);
        return QByteArrayView(m_text.constData() + line, space < 0 ? 0 : space - line);
    };
    // Valid only because the lines are sorted by key, as build writes them.
    const auto it = std::lower_bound(m_lines.begin(), m_lines.end(), k,
                                     [&](qsizetype line, const QByteArray& key) { return keyOf(line) < key; });
    if (it == m_lines.end() || keyOf(*it) != k)
        return {};
    // The words begin after the key and its single space.
    const qsizetype from = *it + k.size() + 1;
    qsizetype end = m_text.indexOf('\n', from);
    if (end < 0)
        end = m_text.size();
    return QString::fromUtf8(m_text.mid(from, end - from)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

AnagramResult findAnagramsBruteForce(const QString& word, const AcceptWord& accept, const IsCancelled& cancelled) {
    AnagramResult result;
    const QString lower = word.toLower();
    result.wordsChecked = factorialText(int(lower.size()));
    BruteForce search{accept, cancelled, result, {}, {}};
    search.run(lower);
    return result;
}

AnagramResult findAnagrams(const QString& word, const AcceptWord& accept, const AnagramIndex* index,
                           const IsCancelled& cancelled) {
    const QString lower = word.toLower();
    if (!index || !index->isLoaded() || !lettersOnly(lower))
        return findAnagramsBruteForce(word, accept, cancelled);
    AnagramResult result;
    result.wordsChecked = factorialText(int(lower.size()));
    std::vector<std::pair<std::vector<int>, QString>> found;
    for (const QString& candidate : index->candidates(lower)) {
        // Cancellation is polled per candidate; what was found so far is still sorted and
        // returned.
        if (cancelled && cancelled()) {
            result.cancelled = true;
            break;
        }
        if (accept(candidate))
            found.emplace_back(arrangementOf(lower, candidate), candidate);
    }
    // Pairs sort by arrangement first. Example: for "tea" the candidates "ate" {2,0,1}, "eat"
    // {1,2,0} and "tea" {0,1,2} come out as tea, eat, ate.
    std::sort(found.begin(), found.end());
    for (const auto& f : found)
        result.anagrams << f.second;
    result.found = int(result.anagrams.size());
    return result;
}

} // namespace cm
