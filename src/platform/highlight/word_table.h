#pragma once
// Keyword lookup: an open-addressing table of words with their role, case
// folded for case-insensitive languages. Built once, read per token.
#include "platform/highlight/roles.h"

#include <string>
#include <string_view>
#include <vector>

namespace cm {

class WordTable {
public:
    explicit WordTable(bool caseSensitive = true) : m_caseSensitive(caseSensitive) {}
    // Adds words separated by blanks; the first role given to a word wins.
    void add(std::string_view words, Role role);
    // False when the word is not listed.
    bool find(const char* word, int length, Role* role) const;
    bool empty() const { return m_count == 0; }
    bool caseSensitive() const { return m_caseSensitive; }

private:
    struct Entry {
        std::string word;
        Role role = Role::Keyword;
        bool used = false;
    };
    size_t hash(const char* w, int n) const;
    void insert(std::string word, Role role);
    void grow();

    bool m_caseSensitive;
    std::vector<Entry> m_entries;
    size_t m_count = 0;
    int m_maxLength = 0;
};

} // namespace cm
