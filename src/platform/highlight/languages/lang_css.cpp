// Cascading style sheets, also embedded in HTML.
//
// Hook state: bits 0-1 the brace depth (up to 3), bit 2 inside a value.
#include "platform/highlight/languages/factories.h"

namespace cm::lang {

namespace {

// kDepthMask extracts the brace depth 0-3 from the hook state, and kInValue flags that a property
// value is being read.
constexpr int kDepthMask = 3, kInValue = 4;

// Returns the first index at or after j that is not a space or tab, or c.n if the rest of the line
// is blank.
int nextNonBlank(const ScanContext& c, int j) {
    while (j < c.n && (c.s[j] == ' ' || c.s[j] == '\t'))
        ++j;
    return j;
}

bool cssHook(ScanContext& c) {
    const GenericSyntax& syn = c.syntax;
    // The state is unpacked on each call, and every path that changes it repacks it through set.
    int depth = c.hookState & kDepthMask;
    bool value = c.hookState & kInValue;
    auto set = [&](int d, bool v) { c.hookState = (d & kDepthMask) | (v ? kInValue : 0); };
    const char ch = c.s[c.i];
    switch (ch) {
    case '{':
        c.put(c.i++, 1, Role::Symbol);
        set(depth < 3 ? depth + 1 : 3, false);
        return true;
    case '}':
        c.put(c.i++, 1, Role::Symbol);
        set(depth > 0 ? depth - 1 : 0, false);
        return true;
    case ';':
        c.put(c.i++, 1, Role::Symbol);
        set(depth, false);
        return true;
    case '@': {
        if (!syn.isWordStart(static_cast<unsigned char>(c.at(c.i + 1))))
            return false;
        int end = syn.scanWord(c, c.i + 1);
        // At-rules such as "@media" are tagged Preprocessor.
        c.put(c.i, end - c.i, Role::Preprocessor);
        c.i = end;
        return true;
    }
    case '#':
    case '.':
    case ':': {
        // Inside a value, "#fff" is a colour and is tagged as one Number token.
        if (value && ch == '#') { // colour
            int end = c.i + 1;
            while (end < c.n && syn.isWordChar(static_cast<unsigned char>(c.s[end])))
                ++end;
            c.put(c.i, end - c.i, Role::Number);
            c.i = end;
            return true;
        }
        if (ch == ':' && depth > 0 && !value) {
            // "a:hover {" inside @media is a selector; "color: red" starts a value.
            int k = c.i + 1;
            while (k < c.n && c.s[k] != ';' && c.s[k] != '{' && c.s[k] != '}')
                ++k;
            // The lookahead stops at ';', '{' or '}'. Only reaching '{' first keeps the colon as a
            // selector; a line end, ';' or '}' starts a value.
            if (k >= c.n || c.s[k] != '{') {
                c.put(c.i++, 1, Role::Symbol);
                set(depth, true);
                return true;
            }
        }
        int j = c.i + 1;
        // A doubled colon, as in "::before", is taken into the pseudo-element token.
        if (ch == ':' && c.at(j) == ':')
            ++j;
        // Inside a value, or with no name after the prefix, the character is left to other rules.
        if (value || !syn.isWordStart(static_cast<unsigned char>(c.at(j))))
            return false;
        int end = syn.scanWord(c, j);
        c.put(c.i, end - c.i, Role::Tag);
        c.i = end;
        return true;
    }
    case '!': {
        // "!important" and similar words are keywords only inside a value.
        if (!value || !syn.isWordStart(static_cast<unsigned char>(c.at(c.i + 1))))
            return false;
        int end = syn.scanWord(c, c.i + 1);
        c.put(c.i, end - c.i, Role::Keyword);
        c.i = end;
        return true;
    }
    default:
        break;
    }
    // A '-' followed by a digit is skipped so "-2px" can scan as a number.
    if (!syn.isWordStart(static_cast<unsigned char>(ch)) || (ch == '-' && c.at(c.i + 1) >= '0' && c.at(c.i + 1) <= '9'))
        return false;
    int end = syn.scanWord(c, c.i);
    Role role = Role::Tag;
    if (value)
        role = Role::Value;
    else if (depth > 0 && c.at(nextNonBlank(c, end)) == ':' && c.at(nextNonBlank(c, end) + 1) != ':') {
        // "a:hover {" inside @media is a selector; "color: red" a property.
        int k = nextNonBlank(c, end) + 1;
        while (k < c.n && c.s[k] != ';' && c.s[k] != '{')
            ++k;
        // A property is tagged Key when ';' or the line end comes before any '{'.
        role = (k < c.n && c.s[k] == '{') ? Role::Tag : Role::Key;
    }
    c.put(c.i, end - c.i, role);
    c.i = end;
    return true;
}

} // namespace

// Not file-local: MarkupSyntax also uses this spec for style blocks inside HTML.
GenericSpec cssSpec() {
    GenericSpec s;
    s.caseSensitive = false;
    s.blockComments = {{"/*", "*/"}};
    s.strings = {{"\"", "\"", '\\'}, {"'", "'", '\\'}};
    // '*' starts the universal selector, and '-' starts vendor prefixes and custom properties such
    // as "--gap".
    s.wordStart = "A-Za-z_*-";
    s.wordChars = "A-Za-z0-9_-";
    s.hook = cssHook;
    return s;
}

std::unique_ptr<Syntax> makeCss(const AttributeMap& m) {
    return generic(cssSpec(), m);
}

} // namespace cm::lang
