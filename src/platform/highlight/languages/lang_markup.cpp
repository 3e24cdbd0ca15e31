// HTML with embedded script and style, PHP pages, and INI files.
#include "platform/highlight/languages/factories.h"

#include <cstring>

namespace cm::lang {

// Names and roles of the highlight attributes. The PHP variant adds Variable and the Directive
// role used for <?php and ?> tags.
std::vector<AttributeDef> htmlAttributes(bool php) {
    std::vector<AttributeDef> v{{"Comment", Role::Comment},
                                {"Escape", Role::Entity},
                                {"Identifier", Role::Identifier},
                                {"Number", Role::Number},
                                {"Reserved word", Role::Keyword},
                                {"Space", Role::Space},
                                {"String", Role::String},
                                {"Symbol", Role::Symbol},
                                {"Tag", Role::Tag},
                                {"Attribute", Role::TagAttribute},
                                {"Text", Role::Text},
                                {"Value", Role::Value},
                                {"Preprocessor", Role::Preprocessor}};
    if (php) {
        v.push_back({"Variable", Role::Variable});
        v.push_back({"PHP tag", Role::Directive});
    }
    return v;
}

namespace {

// Line state: bits 0-14 the state of the embedded syntax, bits 15-18 the
// markup mode, bits 19-20 the content a tag being read opens (script or
// style), bit 21 inside PHP code.
enum Mode { Text, InTag, InComment, InValueDQ, InValueSQ, InScript, InStyle, InDecl };
// kSubMask keeps the embedded syntax's 15 bits. Mode uses four bits at 15, pending two bits at 19,
// and kPhp is bit 21.
constexpr int kSubMask = 0x7FFF, kModeShift = 15, kPendingShift = 19, kPhp = 1 << 21;

// Folds each character of s with |0x20, so word must be lower case. '<' and '/' already have that
// bit set and compare as themselves. Fewer than strlen(word) available characters gives false.
bool ieq(const char* s, int n, const char* word) {
    int len = int(std::strlen(word));
    if (n < len)
        return false;
    for (int i = 0; i < len; ++i)
        if ((s[i] | 0x20) != word[i])
            return false;
    return true;
}

// Returns the first index in [from, to) where what fits completely and matches, or -1. The nocase
// path passes the remaining length to ieq.
int find(const char* s, int from, int to, const char* what, bool nocase = false) {
    int len = int(std::strlen(what));
    for (int i = from; i + len <= to; ++i)
        if (nocase ? ieq(s + i, to - i, what) : std::memcmp(s + i, what, size_t(len)) == 0)
            return i;
    return -1;
}

// Any byte of 0x80 or above counts as a name character, so multibyte UTF-8 names scan as one run.
inline bool nameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == ':' || c == '.' || (static_cast<unsigned char>(c) >= 0x80);
}

class MarkupSyntax : public Syntax {
public:
    // Script and style sub-syntaxes are always built. The PHP one exists only for PHP pages; m_php
    // stays null for plain HTML.
    MarkupSyntax(const AttributeMap& map, bool php)
        : m_map(map), m_script(javascriptSpec(), map), m_style(cssSpec(), map) {
        if (php)
            m_php = std::make_unique<GenericSyntax>(phpSpec(), map);
    }

    int tokenizeLine(const char* s, int n, int state, TokenList& out, int offset) const override {
        int sub = state & kSubMask;
        int mode = (state >> kModeShift) & 0xF;
        int pending = (state >> kPendingShift) & 3;
        // afterEquals is not part of the saved state, so it starts false on every line.
        bool inPhp = (state & kPhp) && m_php;
        bool afterEquals = false;
        int i = 0;
        auto put = [&](int start, int len, Role r) { out.add(offset + start, len, m_map[r]); };
        while (i < n) {
            if (inPhp) {
                // In PHP, everything up to "?>" goes to the PHP syntax. Without "?>" the rest of
                // the line stays PHP and inPhp carries into the next line's state.
                int end = find(s, i, n, "?>");
                int stop = end < 0 ? n : end;
                sub = m_php->tokenizeLine(s + i, stop - i, sub, out, offset + i) & kSubMask;
                i = stop;
                if (end < 0)
                    break;
                put(i, 2, Role::Directive);
                i += 2;
                inPhp = false;
                // sub is shared with the script and style syntaxes, so a PHP block inside them
                // restarts their state at 0.
                sub = 0;
                continue;
            }
            int limit = n;
            if (m_php) {
                int open = find(s, i, n, "<?");
                if (open == i) {
                    // The opener length is 5 for "<?php" (any case), 3 for "<?=", and 2 otherwise.
                    int len = ieq(s + i + 2, n - i - 2, "php") ? 5 : (i + 2 < n && s[i + 2] == '=') ? 3 : 2;
                    put(i, len, Role::Directive);
                    i += len;
                    inPhp = true;
                    sub = 0;
                    continue;
                }
                if (open > 0)
                    limit = open;
            }
            switch (mode) {
            case Text: {
                int j = i;
                while (j < limit && s[j] != '<' && s[j] != '&')
                    ++j;
                put(i, j - i, Role::Text);
                i = j;
                // Reaching limit only leaves the switch; the loop then either ends or starts PHP
                // at i.
                if (i >= limit)
                    break;
                if (s[i] == '&') {
                    int k = i + 1;
                    // An entity name may hold up to 31 name characters or '#'. "&amp;" becomes a
                    // five-character Entity, while "& x" leaves '&' as Text.
                    while (k < limit && k - i < 32 && (nameChar(s[k]) || s[k] == '#'))
                        ++k;
                    if (k < limit && s[k] == ';' && k > i + 1) {
                        put(i, k + 1 - i, Role::Entity);
                        i = k + 1;
                    } else {
                        put(i, 1, Role::Text);
                        ++i;
                    }
                    break;
                }
                if (find(s, i, limit, "<!--") == i) {
                    put(i, 4, Role::Comment);
                    i += 4;
                    mode = InComment;
                    break;
                }
                // Other "<!" constructs switch to InDecl without consuming anything. InDecl then
                // tags from the '<' through '>'.
                if (i + 1 < limit && s[i + 1] == '!') {
                    mode = InDecl;
                    break;
                }
                int k = i + 1;
                bool closing = k < limit && s[k] == '/';
                if (closing)
                    ++k;
                // '<' not followed by an ASCII letter, as in "a < b", is ordinary text.
                if (k >= limit || !((s[k] | 0x20) >= 'a' && (s[k] | 0x20) <= 'z')) {
                    put(i, 1, Role::Text);
                    ++i;
                    break;
                }
                int nameStart = k;
                while (k < limit && nameChar(s[k]))
                    ++k;
                pending = 0;
                // Only an opening tag whose name is exactly "script" or "style", in any case, sets
                // pending. "<scripts" does not.
                if (!closing && k - nameStart == 6 && ieq(s + nameStart, 6, "script"))
                    pending = 1;
                else if (!closing && k - nameStart == 5 && ieq(s + nameStart, 5, "style"))
                    pending = 2;
                put(i, k - i, Role::Tag);
                i = k;
                mode = InTag;
                afterEquals = false;
                break;
            }
            case InTag: {
                char c = s[i];
                if (c == ' ' || c == '\t') {
                    int j = i;
                    while (j < limit && (s[j] == ' ' || s[j] == '\t'))
                        ++j;
                    put(i, j - i, Role::Space);
                    i = j;
                } else if (c == '>' || (c == '/' && i + 1 < limit && s[i + 1] == '>')) {
                    int len = c == '>' ? 1 : 2;
                    put(i, len, Role::Tag);
                    i += len;
                    // Only a plain '>' enters script or style content. A self-closing "<script ...
                    // />" returns to Text, and pending and sub are reset either way.
                    mode = (pending == 1 && len == 1) ? InScript : (pending == 2 && len == 1) ? InStyle : Text;
                    pending = 0;
                    sub = 0;
                } else if (c == '=') {
                    put(i++, 1, Role::Symbol);
                    afterEquals = true;
                } else if (c == '"' || c == '\'') {
                    mode = c == '"' ? InValueDQ : InValueSQ;
                    put(i++, 1, Role::Value);
                } else if (afterEquals) {
                    int j = i;
                    while (j < limit && s[j] != ' ' && s[j] != '\t' && s[j] != '>')
                        ++j;
                    put(i, j - i, Role::Value);
                    i = j;
                    afterEquals = false;
                } else if (nameChar(c)) {
                    int j = i;
                    while (j < limit && nameChar(s[j]))
                        ++j;
                    put(i, j - i, Role::TagAttribute);
                    i = j;
                } else {
                    put(i++, 1, Role::Symbol);
                }
                break;
            }
            case InValueDQ:
            case InValueSQ: {
                char q = mode == InValueDQ ? '"' : '\'';
                int j = i;
                while (j < limit && s[j] != q)
                    ++j;
                // Without a closing quote the value continues, and the mode persists into the next
                // line's state.
                if (j < limit) {
                    ++j;
                    mode = InTag;
                    afterEquals = false;
                }
                put(i, j - i, Role::Value);
                i = j;
                break;
            }
            case InComment: {
                int end = find(s, i, limit, "-->");
                // Without "-->" the rest of the line is comment and InComment is saved for the
                // next line.
                int stop = end < 0 ? limit : end + 3;
                put(i, stop - i, Role::Comment);
                i = stop;
                if (end >= 0)
                    mode = Text;
                break;
            }
            case InDecl: {
                int j = i;
                while (j < limit && s[j] != '>')
                    ++j;
                if (j < limit) {
                    ++j;
                    mode = Text;
                }
                put(i, j - i, Role::Preprocessor);
                i = j;
                break;
            }
            case InScript:
            case InStyle: {
                const char* endTag = mode == InScript ? "</script" : "</style";
                // The end tag is searched case-insensitively. Content before it goes to the
                // embedded syntax, and the Text branch then reads "</script" as a closing tag.
                int end = find(s, i, limit, endTag, true);
                int stop = end < 0 ? limit : end;
                const GenericSyntax& syn = mode == InScript ? m_script : m_style;
                sub = syn.tokenizeLine(s + i, stop - i, sub, out, offset + i) & kSubMask;
                i = stop;
                if (end >= 0) {
                    mode = Text;
                    sub = 0;
                }
                break;
            }
            default:
                // Mode values 8 to 15 fit the four-bit field but are not in the enum. They fall
                // back to Text.
                mode = Text;
                break;
            }
        }
        // Bits above 14 of the embedded syntax's state are dropped when packing.
        return (sub & kSubMask) | (mode << kModeShift) | (pending << kPendingShift) | (inPhp ? kPhp : 0);
    }

private:
    AttributeMap m_map;
    GenericSyntax m_script;
    GenericSyntax m_style;
    std::unique_ptr<GenericSyntax> m_php;
};

class IniSyntax : public Syntax {
public:
    explicit IniSyntax(const AttributeMap& map) : m_map(map) {}
    // INI lines carry no state, so the incoming state is ignored and every path returns 0.
    int tokenizeLine(const char* s, int n, int, TokenList& out, int offset) const override {
        auto put = [&](int start, int len, Role r) { out.add(offset + start, len, m_map[r]); };
        int i = 0;
        while (i < n && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        put(0, i, Role::Space);
        if (i >= n)
            return 0;
        if (s[i] == ';' || s[i] == '#') {
            put(i, n - i, Role::Comment);
            return 0;
        }
        if (s[i] == '[') {
            int j = i;
            while (j < n && s[j] != ']')
                ++j;
            j = j < n ? j + 1 : n;
            put(i, j - i, Role::Section);
            // Text after ']' is tagged Comment, as in "[a] x". With no ']' the whole rest is
            // Section and the Comment token is empty.
            put(j, n - j, Role::Comment);
            return 0;
        }
        const char* eq = static_cast<const char*>(std::memchr(s + i, '=', size_t(n - i)));
        if (!eq) {
            put(i, n - i, Role::Value);
            return 0;
        }
        int e = int(eq - s);
        // The key excludes blanks before '=', which get their own Space token.
        int keyEnd = e;
        while (keyEnd > i && (s[keyEnd - 1] == ' ' || s[keyEnd - 1] == '\t'))
            --keyEnd;
        put(i, keyEnd - i, Role::Key);
        put(keyEnd, e - keyEnd, Role::Space);
        put(e, 1, Role::Symbol);
        int v = e + 1;
        while (v < n && (s[v] == ' ' || s[v] == '\t'))
            ++v;
        put(e + 1, v - e - 1, Role::Space);
        if (v >= n)
            return 0;
        bool number = true;
        // Only digits, '.', and a sign in the first position pass: "-1.5" is a Number, while "1-2"
        // is a Value.
        for (int k = v; k < n && number; ++k)
            number = (s[k] >= '0' && s[k] <= '9') || ((s[k] == '-' || s[k] == '+') && k == v) || s[k] == '.';
        // The value must start and end with '"' and hold at least two characters. A quoted value
        // followed by trailing blanks is not a String.
        if (s[v] == '"' && s[n - 1] == '"' && n - v >= 2)
            put(v, n - v, Role::String);
        else
            put(v, n - v, number ? Role::Number : Role::Value);
        return 0;
    }

private:
    AttributeMap m_map;
};

} // namespace

std::unique_ptr<Syntax> makeHtml(const AttributeMap& m) {
    // Plain HTML, with no PHP sub-syntax.
    return std::make_unique<MarkupSyntax>(m, false);
}
std::unique_ptr<Syntax> makePhp(const AttributeMap& m) {
    // HTML with <?php ... ?> blocks handled by the PHP syntax.
    return std::make_unique<MarkupSyntax>(m, true);
}
std::unique_ptr<Syntax> makeIni(const AttributeMap& m) {
    return std::make_unique<IniSyntax>(m);
}

} // namespace cm::lang
