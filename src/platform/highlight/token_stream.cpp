/*
 * Runs a Syntax over QString text for callers without an editor, converting the syntax's UTF-8
 * byte offsets into UTF-16 positions.
 */
#include "platform/highlight/token_stream.h"

namespace cm {

int tokenizeText(const Syntax& syntax, QStringView line, int state, std::vector<Token>* tokens) {
    const QByteArray utf8 = line.toUtf8();
    TokenList list;
    int next = syntax.tokenizeLine(utf8.constData(), int(utf8.size()), state, list);
    tokens->clear();
    // Equal lengths mean every character is one byte and one code unit, so offsets need no
    // mapping.
    if (utf8.size() == line.size()) { // ASCII: byte and character positions agree
        *tokens = list.tokens();
        return next;
    }
    // Map byte offsets to UTF-16 positions.
    std::vector<int> pos(size_t(utf8.size()) + 1, 0);
    int u = 0;
    for (int b = 0; b < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[b]);
        // The sequence length comes from the lead byte. Four-byte sequences are surrogate pairs in
        // UTF-16 and advance u by 2. Example: "é=" is bytes C3 A9 3D, giving pos [0, 0, 1, 2].
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        for (int k = 0; k < len && b + k < utf8.size(); ++k)
            pos[size_t(b + k)] = u;
        b += len;
        u += len == 4 ? 2 : 1;
    }
    pos[size_t(utf8.size())] = u;
    for (const Token& t : list.tokens()) {
        int a = pos[size_t(t.start)], e = pos[size_t(t.start + t.length)];
        // Tokens that collapse to zero code units after mapping are dropped.
        if (e > a)
            tokens->push_back({a, e - a, t.attribute});
    }
    return next;
}

std::vector<std::vector<Token>> tokenizeLines(const Syntax& syntax, const QStringList& lines) {
    std::vector<std::vector<Token>> result(size_t(lines.size()));
    // The first line starts in state 0; each later line starts in the state the previous one
    // returned.
    int state = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        state = tokenizeText(syntax, lines[i], state, &result[size_t(i)]);
    return result;
}

} // namespace cm
