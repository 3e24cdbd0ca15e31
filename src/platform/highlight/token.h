#pragma once
// Tokens of one line: byte ranges of the line's UTF-8 text with the index
// of the language attribute that colours them.
#include <vector>

namespace cm {

struct Token {
    int start = 0;
    int length = 0;
    int attribute = 0;
    bool operator==(const Token&) const = default;
};

// Collects tokens; adjacent tokens of one attribute merge into one.
class TokenList {
public:
    void clear() { m_tokens.clear(); }
    void add(int start, int length, int attribute) {
        if (length <= 0)
            return;
        if (!m_tokens.empty()) {
            Token& last = m_tokens.back();
            if (last.attribute == attribute && last.start + last.length == start) {
                last.length += length;
                return;
            }
        }
        m_tokens.push_back({start, length, attribute});
    }
    const std::vector<Token>& tokens() const { return m_tokens; }

private:
    std::vector<Token> m_tokens;
};

} // namespace cm
