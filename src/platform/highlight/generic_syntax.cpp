/*
 * A table-driven line tokenizer. The constructor fills the keyword table and a 256-entry class
 * table that marks spaces, word starts, word characters, digits, and "special" bytes, which are
 * the first byte of any comment, string, prefix or preprocessor opener. tokenizeLine decodes the
 * state left by the previous line, first finishes any block comment or string still open, then
 * walks the line by the class of each byte. The order is spaces, the spec's hook, special openers
 * through scanSpecial, numbers, words, and finally single symbols. It returns the packed state for
 * the next line, so lines must be tokenized in order.
 */
#include "platform/highlight/generic_syntax.h"

#include <cstring>

namespace cm {

namespace {

// Reads "x-y" as an inclusive range and any other character as itself. "A-Za-z_" marks A to Z, a
// to z and "_". The loop counter is an int so a range that ends at 255 still stops. A "-" in the
// last two places is taken literally.
void addRanges(unsigned char* cls, const std::string& definition, unsigned char flag) {
    for (size_t i = 0; i < definition.size(); ++i) {
        unsigned char a = static_cast<unsigned char>(definition[i]);
        if (i + 2 < definition.size() && definition[i + 1] == '-') {
            unsigned char b = static_cast<unsigned char>(definition[i + 2]);
            for (int c = a; c <= b; ++c)
                cls[c] |= flag;
            i += 2;
        } else {
            cls[a] |= flag;
        }
    }
}

// Lowers ASCII letters only, so case-insensitive matching ignores case only in ASCII.
inline unsigned char lower(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}
inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
inline bool isAlnum(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

} // namespace

// While a preprocessor line is active, every role except comment, space and documentation is
// recoloured as Preprocessor. The offset is added to every start.
void ScanContext::put(int start, int length, Role role) {
    if (inPreprocessor && role != Role::Comment && role != Role::Space && role != Role::Documentation)
        role = Role::Preprocessor;
    out.add(offset + start, length, syntax.map()[role]);
}

GenericSyntax::GenericSyntax(GenericSpec definition, const AttributeMap& map)
    : m_spec(std::move(definition)), m_map(map), m_words(m_spec.caseSensitive) {
    for (const auto& g : m_spec.words)
        m_words.add(g.words, g.role);
    // The order matters: digits are marked after the word characters, so "0"-"9" carry both kWord
    // and kDigit, and the digit test in tokenizeLine comes before the word-start test.
    addRanges(m_class, " \t\f\v\r", kSpace);
    addRanges(m_class, m_spec.wordStart, kWordStart | kWord);
    addRanges(m_class, m_spec.wordChars, kWord);
    for (int c = 0x80; c < 0x100; ++c) // UTF-8 sequences belong to words
        m_class[c] |= kWordStart | kWord;
    addRanges(m_class, "0-9", kDigit);
    // Only the opener's first byte is marked, so the main loop calls scanSpecial only where
    // something can start. Without case sensitivity both cases are marked, so "REM" marks "R" and
    // "r".
    auto special = [&](const std::string& text) {
        if (text.empty())
            return;
        unsigned char c = static_cast<unsigned char>(text[0]);
        m_class[c] |= kSpecial;
        if (!m_spec.caseSensitive) {
            m_class[lower(c)] |= kSpecial;
            if (c >= 'a' && c <= 'z')
                m_class[c - 32] |= kSpecial;
        }
    };
    for (const auto& f : m_spec.lineComments)
        special(f.text);
    for (const auto& f : m_spec.blockComments)
        special(f.open);
    for (const auto& f : m_spec.strings)
        special(f.open);
    for (const auto& p : m_spec.numberPrefixes)
        special(p);
    for (char c : m_spec.preprocessor)
        special(std::string(1, c));
    for (char c : m_spec.variablePrefixes)
        special(std::string(1, c));
}

std::string GenericSyntax::wordCharacters() const {
    std::string r;
    // Only printable ASCII is listed, so the high bytes marked as word characters are left out.
    for (int c = 33; c < 127; ++c)
        if (m_class[c] & kWord)
            r += char(c);
    return r;
}

bool GenericSyntax::matchAt(const ScanContext& ctx, int at, const std::string& text) const {
    int len = int(text.size());
    // Fails when the text would run past the line end, so a partial opener at the end never
    // matches.
    if (at + len > ctx.n)
        return false;
    if (m_spec.caseSensitive)
        return std::memcmp(ctx.s + at, text.data(), size_t(len)) == 0;
    for (int k = 0; k < len; ++k)
        if (lower(static_cast<unsigned char>(ctx.s[at + k])) != lower(static_cast<unsigned char>(text[size_t(k)])))
            return false;
    return true;
}

int GenericSyntax::scanWord(const ScanContext& ctx, int from) const {
    // Starts one byte after from, because the caller has already accepted the byte at from as the
    // word's start.
    int j = from + 1;
    while (j < ctx.n && (m_class[static_cast<unsigned char>(ctx.s[j])] & kWord))
        ++j;
    return j;
}

int GenericSyntax::scanNumber(const ScanContext& ctx, int from) const {
    const char* s = ctx.s;
    int n = ctx.n;
    int j = from;
    // A "0x" prefix is skipped. After it, any letters and digits are taken, and no dot or exponent
    // sign is accepted.
    bool hex = s[j] == '0' && j + 1 < n && (s[j + 1] == 'x' || s[j + 1] == 'X');
    if (hex)
        j += 2;
    bool dot = false;
    while (j < n) {
        char c = s[j];
        if (isAlnum(c)) {
            // An "e" followed by a sign takes the sign too, so "3.14e-2" is one token. Only one
            // dot is accepted, and only when a digit follows it, so "1..2" stops after "1".
            if (!hex && (c == 'e' || c == 'E') && j + 1 < n && (s[j + 1] == '+' || s[j + 1] == '-'))
                j += 2;
            else
                ++j;
        } else if (c == '.' && !dot && !hex && j + 1 < n && isDigit(s[j + 1])) {
            dot = true;
            ++j;
        } else {
            break;
        }
    }
    return j;
}

void GenericSyntax::putWord(ScanContext& ctx) const {
    int start = ctx.i;
    int end = scanWord(ctx, start);
    Role role = Role::Identifier;
    // When the word isn't in the table and size suffixes are on, the word is looked up again
    // without its last two characters. If that lookup succeeds, the role it reported stays.
    if (!m_words.find(ctx.s + start, end - start, &role)) {
        role = Role::Identifier;
        // Size suffixes of instructions: "mov.w" is "mov".
        if (m_spec.sizeSuffixes && end - start > 2 && ctx.s[end - 2] == '.' &&
            !m_words.find(ctx.s + start, end - start - 2, &role))
            role = Role::Identifier;
    }
    // Assembler labels: "name:" as the first text, or any name in the first column.
    if (role == Role::Identifier && m_spec.labels && (start == 0 || (ctx.firstNonBlank == start && ctx.at(end) == ':')))
        role = Role::Label;
    ctx.put(start, end - start, role);
    ctx.i = end;
}

// depth counts the opens nested inside the first one, and a close at depth 0 ends the comment.
// Depth is capped at 31 because the line state keeps only 5 bits for it. When the line ends first,
// the rest of the line is emitted and false is returned with depth kept.
bool GenericSyntax::scanBlock(ScanContext& ctx, int form, int& depth) const {
    const BlockCommentForm& f = m_spec.blockComments[size_t(form)];
    int start = ctx.i;
    int j = ctx.i;
    while (j < ctx.n) {
        if (matchAt(ctx, j, f.close)) {
            j += int(f.close.size());
            if (depth == 0) {
                ctx.put(start, j - start, f.role);
                ctx.i = j;
                return true;
            }
            --depth;
            continue;
        }
        if (f.nested && matchAt(ctx, j, f.open)) {
            j += int(f.open.size());
            if (depth < 31)
                ++depth;
            continue;
        }
        ++j;
    }
    ctx.put(start, ctx.n - start, f.role);
    ctx.i = ctx.n;
    return false;
}

bool GenericSyntax::scanString(ScanContext& ctx, int form) const {
    const StringForm& f = m_spec.strings[size_t(form)];
    int start = ctx.i;
    int j = ctx.i;
    const char c0 = f.close[0];
    const bool single = f.close.size() == 1;
    while (j < ctx.n) {
        char c = ctx.s[j];
        // An escape skips the next byte, unless the escape is the closing character itself, in
        // which case the doubled-quote rule applies.
        if (f.escape && c == f.escape && c != c0) {
            j += 2;
            continue;
        }
        if (c == c0 && (single || matchAt(ctx, j, f.close))) {
            // With DoubledQuote, "'it''s'" stays one string, because each doubled close is stepped
            // over.
            if ((f.flags & DoubledQuote) && single && j + 1 < ctx.n && ctx.s[j + 1] == c0) {
                j += 2;
                continue;
            }
            j += int(f.close.size());
            ctx.put(start, j - start, f.role);
            ctx.i = j;
            return true;
        }
        ++j;
    }
    ctx.put(start, ctx.n - start, f.role);
    ctx.i = ctx.n;
    // A string without Multiline that reaches the line end reports itself closed, so the next line
    // starts in normal mode.
    return !(f.flags & Multiline);
}

// Tries line comments, then block comments, strings, preprocessor, number prefixes and variables,
// in that order. The first form listed wins when two openers share a prefix. Block comment k
// reports mode k+1 and string k reports 64+k, which limits the spec to 63 block forms and 63
// string forms.
int GenericSyntax::scanSpecial(ScanContext& ctx, int& depth) const {
    const int i = ctx.i;
    for (const auto& f : m_spec.lineComments) {
        if (!matchAt(ctx, i, f.text))
            continue;
        if ((f.flags & AtColumn0) && i != 0)
            continue;
        if ((f.flags & AtLineStart) && !ctx.atLineStart())
            continue;
        if ((f.flags & WholeWord) && (m_class[static_cast<unsigned char>(ctx.at(i + int(f.text.size())))] & kWord))
            continue;
        // Clearing the flag makes a trailing backslash inside the comment start no preprocessor
        // continuation.
        ctx.inPreprocessor = false;
        ctx.put(i, ctx.n - i, f.role);
        ctx.i = ctx.n;
        return 0;
    }
    for (size_t k = 0; k < m_spec.blockComments.size(); ++k) {
        if (!matchAt(ctx, i, m_spec.blockComments[k].open))
            continue;
        bool pre = ctx.inPreprocessor;
        ctx.inPreprocessor = false;
        ctx.i += int(m_spec.blockComments[k].open.size());
        ctx.out.add(ctx.offset + i, ctx.i - i, m_map[m_spec.blockComments[k].role]);
        depth = 0;
        bool closed = scanBlock(ctx, int(k), depth);
        ctx.inPreprocessor = pre;
        return closed ? 0 : int(k) + 1;
    }
    for (size_t k = 0; k < m_spec.strings.size(); ++k) {
        const StringForm& f = m_spec.strings[k];
        if (!matchAt(ctx, i, f.open))
            continue;
        ctx.i += int(f.open.size());
        ctx.put(i, ctx.i - i, f.role);
        bool closed = scanString(ctx, int(k));
        return closed ? 0 : 64 + int(k);
    }
    unsigned char c = static_cast<unsigned char>(ctx.s[i]);
    if (!m_spec.preprocessor.empty() && ctx.atLineStart() && m_spec.preprocessor.find(char(c)) != std::string::npos) {
        ctx.inPreprocessor = true;
        // Spaces or tabs and a word after the marker join the marker's token, so "#  include" is
        // one Preprocessor token.
        int j = i + 1;
        while (j < ctx.n && (ctx.s[j] == ' ' || ctx.s[j] == '\t'))
            ++j;
        while (j < ctx.n && isAlnum(ctx.s[j]))
            ++j;
        ctx.put(i, j - i, Role::Preprocessor);
        ctx.i = j;
        return 0;
    }
    for (const auto& p : m_spec.numberPrefixes) {
        int len = int(p.size());
        // The prefix counts only when a hex digit follows: "$1F" is a number, while "$x" falls
        // through to the variable check.
        if (matchAt(ctx, i, p) && isHex(ctx.at(i + len))) {
            int j = i + len;
            while (j < ctx.n && isAlnum(ctx.s[j]))
                ++j;
            ctx.put(i, j - i, Role::Number);
            ctx.i = j;
            return 0;
        }
    }
    if (!m_spec.variablePrefixes.empty() && m_spec.variablePrefixes.find(char(c)) != std::string::npos) {
        unsigned char next = static_cast<unsigned char>(ctx.at(i + 1));
        // "$name" or "@1" becomes one Variable token. A prefix followed by anything else returns
        // -1 and is left to the checks below.
        if (m_class[next] & (kWordStart | kDigit)) {
            int j = scanWord(ctx, i + 1);
            ctx.put(i, j - i, Role::Variable);
            ctx.i = j;
            return 0;
        }
    }
    return -1;
}

int GenericSyntax::tokenizeLine(const char* text, int length, int state, TokenList& out, int offset) const {
    // The state is unpacked as mode in bits 0-6, depth in bits 7-11 and hook state from bit 12.
    // Block form 0 left open at depth 2 with hook state 1 packs as 1 + (2 << 7) + (1 << 12) =
    // 4353.
    ScanContext ctx{*this, text, length, 0, -1, state >> kHookShift, false, out, offset};
    int mode = state & 0x7F;
    int depth = (state >> 7) & 0x1F;
    auto finish = [&](int m) { return (m & 0x7F) | ((depth & 0x1F) << 7) | (ctx.hookState << kHookShift); };

    // When the line hook takes the whole line, an open block or string carries on. A preprocessor
    // continuation is dropped.
    if (m_spec.lineHook && m_spec.lineHook(ctx))
        return finish(mode == kModePreCont ? 0 : mode);
    // A continued preprocessor line starts with the flag set, so its tokens are recoloured by put.
    if (mode == kModePreCont) {
        ctx.inPreprocessor = true;
    } else if (mode >= 1 && mode < 64) {
        // Resumes the block comment or string left open. If it is still open at the line end, the
        // same mode is returned with the updated depth.
        if (!scanBlock(ctx, mode - 1, depth))
            return finish(mode);
    } else if (mode >= 64) {
        if (!scanString(ctx, mode - 64))
            return finish(mode);
    }
    depth = 0;
    while (ctx.i < length) {
        const unsigned char c = static_cast<unsigned char>(text[ctx.i]);
        const unsigned char cls = m_class[c];
        if (cls & kSpace) {
            int j = ctx.i + 1;
            while (j < length && (m_class[static_cast<unsigned char>(text[j])] & kSpace))
                ++j;
            ctx.put(ctx.i, j - ctx.i, Role::Space);
            ctx.i = j;
            continue;
        }
        if (ctx.firstNonBlank < 0)
            ctx.firstNonBlank = ctx.i;
        if (m_spec.hook && m_spec.hook(ctx))
            continue;
        if (cls & kSpecial) {
            int open = scanSpecial(ctx, depth);
            if (open > 0)
                return finish(open);
            if (open == 0)
                continue;
        }
        // A dot followed by a digit also starts a number, so ".5" is one Number token.
        if ((cls & kDigit) || (c == '.' && isDigit(ctx.at(ctx.i + 1)))) {
            int j = scanNumber(ctx, ctx.i);
            ctx.put(ctx.i, j - ctx.i, Role::Number);
            ctx.i = j;
            continue;
        }
        if (cls & kWordStart) {
            putWord(ctx);
            continue;
        }
        ctx.put(ctx.i, 1, Role::Symbol);
        ++ctx.i;
    }
    // A preprocessor line whose last byte is a backslash carries on to the next line.
    if (ctx.inPreprocessor && length > 0 && text[length - 1] == '\\')
        return finish(kModePreCont);
    depth = 0;
    return finish(0);
}

} // namespace cm
