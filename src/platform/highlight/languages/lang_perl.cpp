// Perl: variables, quote-like operators, regular expressions, here-documents
// and embedded documentation.
//
// Hook state: bit 0 inside documentation (=pod ... =cut), bit 1 after
// __END__ or __DATA__, bit 2 inside a here-document whose terminator has the
// hash in bits 3-18; bit 19 a here-document was announced on this line.
#include "platform/highlight/languages/factories.h"

#include <cstring>

namespace cm::lang {

namespace {

// kHashMask keeps 16 bits, which at kHashShift 3 fill bits 3 to 18 of the state.
constexpr int kPod = 1, kData = 2, kHeredoc = 4, kHashShift = 3, kHashMask = 0xFFFF;

// ch is one of set's characters; a NUL byte in the text is none of them
// (strchr would find the set's terminator).
bool oneOf(char ch, const char* set) {
    return ch != '\0' && std::strchr(set, ch) != nullptr;
}

// Multiplies by 33 and adds each byte, starting from 5381, then keeps the low 16 bits so the value
// fits the hook state; both the announcing line and the terminator line are hashed the same way.
int termHash(const char* s, int n) {
    unsigned h = 5381;
    for (int i = 0; i < n; ++i)
        h = h * 33 + static_cast<unsigned char>(s[i]);
    return int(h & kHashMask);
}

// Whole-line states come first: after __END__ or __DATA__ everything is comment, then
// documentation, then here-document bodies; each branch colors the full line and moves c.i to its
// end, so no other scanning happens on it.
bool perlLineHook(ScanContext& c) {
    if (c.hookState & kData) {
        c.put(0, c.n, Role::Comment);
        c.i = c.n;
        return true;
    }
    if (c.hookState & kPod) {
        c.put(0, c.n, Role::Documentation);
        c.i = c.n;
        // The "=cut" line is still documentation; only the lines after it return to code.
        if (c.n >= 4 && std::memcmp(c.s, "=cut", 4) == 0)
            c.hookState &= ~kPod;
        return true;
    }
    if (c.hookState & kHeredoc) {
        // Only leading blanks are skipped, and that for every here-document, so "  EOF" ends an
        // EOF document but "EOF " does not.
        int a = 0, b = c.n;
        while (a < b && (c.s[a] == ' ' || c.s[a] == '\t'))
            ++a; // <<~ terminators may be indented
        c.put(0, c.n, Role::String);
        c.i = c.n;
        // A match clears the whole state, and the terminator line itself stays colored as a
        // string.
        if (termHash(c.s + a, b - a) == ((c.hookState >> kHashShift) & kHashMask))
            c.hookState = 0;
        return true;
    }
    // An "=" in the first column followed by a letter, as in "=head1" or "=pod", starts
    // documentation; an "=cut" line is documentation without opening a block.
    if (c.n >= 2 && c.s[0] == '=' && ((c.s[1] | 0x20) >= 'a' && (c.s[1] | 0x20) <= 'z')) {
        c.put(0, c.n, Role::Documentation);
        c.i = c.n;
        // Bounded by the line's length: the bytes after it are not the line's.
        if (!(c.n >= 4 && std::memcmp(c.s, "=cut", 4) == 0))
            c.hookState |= kPod;
        return true;
    }
    // The marker must be the whole line, so trailing blanks or text after it prevent the switch to
    // data.
    if ((c.n == 7 && std::memcmp(c.s, "__END__", 7) == 0) || (c.n == 8 && std::memcmp(c.s, "__DATA__", 8) == 0)) {
        c.put(0, c.n, Role::Keyword);
        c.i = c.n;
        c.hookState |= kData;
        return true;
    }
    return false;
}

// Bracket openers close with their partner; any other delimiter, such as "/" or "|", closes with
// itself.
char closerOf(char open) {
    switch (open) {
    case '(':
        return ')';
    case '[':
        return ']';
    case '{':
        return '}';
    case '<':
        return '>';
    default:
        return open;
    }
}

// Scans one delimited part from j (at its opening delimiter); returns the
// index after the closing delimiter, or n.
int scanDelimited(const ScanContext& c, int j) {
    char open = c.s[j], close = closerOf(open);
    // depth counts nested brackets only when open and close differ: in q{a{b}c} the inner "}"
    // lowers depth from 1 to 0 and the final "}" ends the part.
    int depth = 0;
    for (++j; j < c.n; ++j) {
        char ch = c.s[j];
        if (ch == '\\') {
            // Skipping the character after a backslash keeps an escaped delimiter from ending the
            // part.
            ++j;
        } else if (ch == close && depth == 0) {
            return j + 1;
        } else if (open != close && ch == open) {
            ++depth;
        } else if (open != close && ch == close) {
            --depth;
        }
    }
    return c.n;
}

// A "/" is taken as a regex only when the previous non-blank character is at line start or is one
// of these operators or separators: after "=~" it starts a regex, after "x" in "x / 2" it is
// division.
bool operandMayStart(const ScanContext& c) {
    int k = c.i - 1;
    while (k >= 0 && (c.s[k] == ' ' || c.s[k] == '\t'))
        --k;
    return k < 0 || oneOf(c.s[k], "(,=~!&|?{};:+-*<>.");
}

bool perlHook(ScanContext& c) {
    const GenericSyntax& syn = c.syntax;
    const char ch = c.s[c.i];
    // Variables: $x, @x, %x, $#x, ${x}, $_, $0, $$.
    if (ch == '$' || ch == '@' || (ch == '%' && syn.isWordStart(static_cast<unsigned char>(c.at(c.i + 1))))) {
        int j = c.i + 1;
        // "$#" is the last-index form, as in $#list.
        if (ch == '$' && c.at(j) == '#')
            ++j;
        if (c.at(j) == '{') {
            // "${...}" runs to the next "}" or, when there is none, to the line's end; std::min
            // keeps j within the line.
            while (j < c.n && c.s[j] != '}')
                ++j;
            j = std::min(j + 1, c.n);
        } else if (syn.isWordChar(static_cast<unsigned char>(c.at(j)))) {
            // "::" package separators join the name: the ++j in the condition takes the first
            // colon and the loop's ++j the second, so $Foo::bar is one token.
            while (j < c.n &&
                   (syn.isWordChar(static_cast<unsigned char>(c.s[j])) || (c.s[j] == ':' && c.at(j + 1) == ':' && ++j)))
                ++j;
        } else if (ch == '$' && j < c.n && oneOf(c.s[j], "$&`'+!@/\\,;.0_<>[]")) {
            ++j;
        } else {
            // A sigil with nothing name-like after it is left to the generic scanner.
            return false;
        }
        c.put(c.i, j - c.i, Role::Variable);
        c.i = j;
        return true;
    }
    // Here-documents: <<"EOF", <<'EOF', <<EOF, <<~EOF.
    if (ch == '<' && c.at(c.i + 1) == '<') {
        int j = c.i + 2;
        if (c.at(j) == '~')
            ++j;
        int a, b;
        // A quoted terminator runs to the matching quote; an unclosed quote is not taken as a
        // here-document.
        if (c.at(j) == '"' || c.at(j) == '\'') {
            char q = c.s[j];
            a = j + 1;
            b = a;
            while (b < c.n && c.s[b] != q)
                ++b;
            if (b >= c.n)
                return false;
            j = b + 1;
        } else if (syn.isWordStart(static_cast<unsigned char>(c.at(j)))) {
            a = j;
            b = syn.scanWord(c, j);
            j = b;
        } else {
            // Anything else after "<<", such as "1 << 2", stays a shift operator.
            return false;
        }
        // Only the "<<EOF" announcer is colored here; the rest of the line scans normally, and
        // perlLineHook treats the following lines as the body.
        c.put(c.i, j - c.i, Role::String);
        c.i = j;
        // The state is replaced, not ORed: kHeredoc plus the hash of the terminator text between a
        // and b, e.g. of "END" for <<"END".
        c.hookState = kHeredoc | (termHash(c.s + a, b - a) << kHashShift);
        return true;
    }
    // Quote-like operators and regular expressions.
    if (syn.isWordStart(static_cast<unsigned char>(ch))) {
        int end = syn.scanWord(c, c.i);
        std::string_view w(c.s + c.i, size_t(end - c.i));
        int parts = 0;
        Role role = Role::String;
        // parts is the number of delimited sections the operator takes: one for q, qq, qw, qx, m
        // and qr, two for s, tr and y.
        if (w == "q" || w == "qq" || w == "qw" || w == "qx")
            parts = 1;
        else if (w == "m" || w == "qr")
            parts = 1, role = Role::Regex;
        else if (w == "s" || w == "tr" || w == "y")
            parts = 2, role = Role::Regex;
        int j = end;
        while (parts && j < c.n && c.s[j] == ' ')
            ++j;
        char d = c.at(j);
        // Rejects words that are not quote-like, a missing delimiter, word characters, separators
        // and closers (so "y => 1" or "(s, t)" stay plain), and "#" after a space, which begins a
        // comment; "q#...#" with no space is still quoted.
        if (!parts || !d || syn.isWordChar(static_cast<unsigned char>(d)) || d == ' ' || d == ',' || d == ';' ||
            d == '=' || oneOf(d, ")]}>") || (d == '#' && j != end))
            return false;
        j = scanDelimited(c, j);
        // The second section is skipped when the first ran to the line's end.
        if (parts == 2 && j < c.n) {
            if (closerOf(d) != d) { // s{...}{...}
                while (j < c.n && c.s[j] == ' ')
                    ++j;
                if (j < c.n)
                    j = scanDelimited(c, j);
            } else {
                // With a shared delimiter the middle one both closes and opens: for "s/a/b/g" the
                // first scan returns 4, stepping back to 3 makes the second scan end at 6, and the
                // flag "g" then extends the token to 7.
                --j;
                j = scanDelimited(c, j);
            }
        }
        // Trailing letters after a regex-like operator are its modifiers, such as "gi", and belong
        // to the token.
        if (role == Role::Regex)
            while (j < c.n && ((c.s[j] | 0x20) >= 'a' && (c.s[j] | 0x20) <= 'z'))
                ++j;
        c.put(c.i, j - c.i, role);
        c.i = j;
        return true;
    }
    if (ch == '/' && operandMayStart(c)) {
        int j = scanDelimited(c, c.i);
        while (j < c.n && ((c.s[j] | 0x20) >= 'a' && (c.s[j] | 0x20) <= 'z'))
            ++j;
        c.put(c.i, j - c.i, Role::Regex);
        c.i = j;
        return true;
    }
    return false;
}

} // namespace

std::unique_ptr<Syntax> makePerl(const AttributeMap& m) {
    GenericSpec s;
    s.lineComments = {{"#"}};
    // Double- and single-quoted strings may span lines; backquoted ones end with their line.
    s.strings = {{"\"", "\"", '\\', Multiline}, {"'", "'", '\\', Multiline}, {"`", "`", '\\'}};
    s.words = {{Role::Keyword,
                "__FILE__ __LINE__ __PACKAGE__ and cmp continue default do else elsif eq for foreach ge given gt "
                "if last le local lt my ne next no not or our package redo require return sub unless until use "
                "when while x xor BEGIN END"},
               {Role::Keyword2,
                "abs atan2 bless binmode chdir chmod chomp chop chr close closedir cos defined delete die each "
                "eof eval exec exists exit exp glob grep hex index int join keys kill lc lcfirst length link "
                "local localtime log lstat map mkdir oct open opendir ord pack pipe pop pos print printf push "
                "quotemeta rand read readdir readline ref rename reverse rindex rmdir scalar seek select shift "
                "sin sleep sort splice split sprintf sqrt srand stat substr symlink system tell time uc ucfirst "
                "umask undef unlink unpack unshift utime values wait wantarray warn write"}};
    s.hook = perlHook;
    // Two hooks are set: lineHook for whole-line states and hook for tokens within a line.
    s.lineHook = perlLineHook;
    return generic(std::move(s), m);
}

} // namespace cm::lang
