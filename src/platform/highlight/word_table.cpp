/*
 * Implements WordTable as a power-of-two open-addressing hash table with linear probing. add
 * splits a blank-separated list and inserts each word, lower-casing ASCII letters first when the
 * table is case-insensitive. find hashes and compares the query with the same folding, so stored
 * words are already folded and a lookup needs no copy. The table is kept at most half full, so
 * every probe reaches an empty slot.
 */
#include "platform/highlight/word_table.h"

namespace cm {

namespace {
// Folds only ASCII A–Z; bytes at or above 0x80 pass unchanged, so UTF-8 words are compared byte
// for byte.
inline unsigned char fold(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}
} // namespace

size_t WordTable::hash(const char* w, int n) const {
    size_t h = 2166136261u;
    for (int i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(w[i]);
        // FNV-1a over folded bytes, so "IF" and "if" hash alike in a case-insensitive table.
        h = (h ^ (m_caseSensitive ? c : fold(c))) * 16777619u;
    }
    return h;
}

void WordTable::grow() {
    std::vector<Entry> old;
    old.swap(m_entries);
    // Sizes start at 64 and double, so the size stays a power of two and mask = size - 1 works.
    m_entries.resize(old.empty() ? 64 : old.size() * 2);
    m_count = 0;
    for (auto& e : old)
        if (e.used)
            insert(std::move(e.word), e.role);
}

void WordTable::insert(std::string word, Role role) {
    // Keeps the load at half or less. An empty table (0 + 1) * 2 > 0 grows to 64; adding the 33rd
    // word (66 > 64) grows it to 128.
    if ((m_count + 1) * 2 > m_entries.size())
        grow();
    if (!m_caseSensitive)
        for (char& c : word)
            c = static_cast<char>(fold(static_cast<unsigned char>(c)));
    size_t mask = m_entries.size() - 1;
    for (size_t i = hash(word.data(), int(word.size())) & mask;; i = (i + 1) & mask) {
        Entry& e = m_entries[i];
        if (!e.used) {
            if (int(word.size()) > m_maxLength)
                m_maxLength = int(word.size());
            e.word = std::move(word);
            e.role = role;
            e.used = true;
            ++m_count;
            return;
        }
        // A duplicate is ignored, so the role given first wins.
        if (e.word == word)
            return;
    }
}

void WordTable::add(std::string_view words, Role role) {
    size_t i = 0;
    while (i < words.size()) {
        // Only spaces, newlines and tabs separate words.
        while (i < words.size() && (words[i] == ' ' || words[i] == '\n' || words[i] == '\t'))
            ++i;
        size_t j = i;
        while (j < words.size() && words[j] != ' ' && words[j] != '\n' && words[j] != '\t')
            ++j;
        if (j > i)
            insert(std::string(words.substr(i, j - i)), role);
        i = j;
    }
}

bool WordTable::find(const char* word, int length, Role* role) const {
    // Rejects words longer than any stored word; the m_count check also avoids masking with an
    // empty m_entries.
    if (m_count == 0 || length > m_maxLength)
        return false;
    size_t mask = m_entries.size() - 1;
    for (size_t i = hash(word, length) & mask;; i = (i + 1) & mask) {
        const Entry& e = m_entries[i];
        // An empty slot ends the probe; the table is never full, so the loop terminates.
        if (!e.used)
            return false;
        if (int(e.word.size()) == length) {
            bool same = true;
            for (int k = 0; k < length && same; ++k) {
                unsigned char c = static_cast<unsigned char>(word[k]);
                // Stored words are already folded, so only the query byte needs folding.
                same = static_cast<unsigned char>(e.word[size_t(k)]) == (m_caseSensitive ? c : fold(c));
            }
            if (same) {
                *role = e.role;
                return true;
            }
        }
    }
}

} // namespace cm
