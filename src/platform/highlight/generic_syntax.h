#pragma once
// The data-driven syntax most languages use: keyword groups, comment and
// string forms, numbers, preprocessor lines, variables and labels, with
// small hooks for the cases data cannot describe.
//
// Line state: bits 0-6 the construct open at the line end (0 none, 1-63 a
// block comment, 64-126 a string form, 127 a continued preprocessor line),
// bits 7-11 the nesting depth of nested comments, bits 12 and up belong to
// the language's hooks.
#include "platform/highlight/syntax.h"
#include "platform/highlight/word_table.h"

#include <string>

namespace cm {

enum LineCommentFlags {
    AtColumn0 = 1,   // only in the first column
    AtLineStart = 2, // only as the first non-blank text
    WholeWord = 4,   // not followed by a word character
};
struct LineCommentForm {
    std::string text;
    int flags = 0;
    Role role = Role::Comment;
};
struct BlockCommentForm {
    std::string open, close;
    bool nested = false;
    Role role = Role::Comment;
};
enum StringFlags {
    Multiline = 1,    // may span lines
    DoubledQuote = 2, // the close written twice stands for itself
};
struct StringForm {
    std::string open, close;
    char escape = 0;
    int flags = 0;
    Role role = Role::String;
};
struct WordGroup {
    Role role;
    std::string words;
};

class GenericSyntax;

// The scanner's position inside one line, handed to hooks.
struct ScanContext {
    const GenericSyntax& syntax;
    const char* s;
    int n;
    int i = 0;
    int firstNonBlank = -1; // index of the line's first non-blank, -1 before it
    int hookState = 0;      // bits 12 and up of the line state, shifted down
    bool inPreprocessor = false;
    TokenList& out;
    int offset;

    void put(int start, int length, Role role);
    bool atLineStart() const { return firstNonBlank < 0 || firstNonBlank == i; }
    char at(int k) const { return k < n ? s[k] : '\0'; }
};

// Returns true when it emitted text at ctx.i and moved ctx.i on.
using ScanHook = bool (*)(ScanContext& ctx);
// Called before a line is scanned; returns true when it took the whole line.
using LineHook = bool (*)(ScanContext& ctx);

struct GenericSpec {
    bool caseSensitive = true;
    std::string wordStart = "A-Za-z_";
    std::string wordChars = "A-Za-z0-9_";
    std::vector<WordGroup> words;
    std::vector<LineCommentForm> lineComments;
    std::vector<BlockCommentForm> blockComments;
    std::vector<StringForm> strings;
    std::string preprocessor;                // starts a preprocessor line as first non-blank
    std::vector<std::string> numberPrefixes; // "$", "&H": a hex number follows
    std::string variablePrefixes;            // "$@%": prefix and word are a variable
    bool sizeSuffixes = false;               // "mov.w" is looked up as "mov"
    bool labels = false;                     // "word:" as first text, or a word in column 1, is a label
    ScanHook hook = nullptr;
    LineHook lineHook = nullptr;
};

class GenericSyntax : public Syntax {
public:
    GenericSyntax(GenericSpec definition, const AttributeMap& map);
    int tokenizeLine(const char* text, int length, int state, TokenList& out, int offset = 0) const override;

    const GenericSpec& definition() const { return m_spec; }
    const AttributeMap& map() const { return m_map; }
    const WordTable& words() const { return m_words; }
    bool isWordStart(unsigned char c) const { return m_class[c] & kWordStart; }
    bool isWordChar(unsigned char c) const { return m_class[c] & kWord; }
    // The word characters, for word selection in the editor.
    std::string wordCharacters() const;

    // Helpers for hooks: scan from ctx.i and emit.
    int scanWord(const ScanContext& ctx, int from) const; // end of the word at from
    int scanNumber(const ScanContext& ctx, int from) const;
    void putWord(ScanContext& ctx) const;

    static constexpr int kHookShift = 12;

private:
    enum : unsigned char { kSpace = 1, kWordStart = 2, kWord = 4, kDigit = 8, kSpecial = 16 };
    enum { kModePreCont = 127 };
    bool matchAt(const ScanContext& ctx, int at, const std::string& text) const;
    bool scanBlock(ScanContext& ctx, int form, int& depth) const;
    bool scanString(ScanContext& ctx, int form) const;
    // Returns -1 when nothing special starts here, else 0, or the open mode
    // when the line ends inside a construct.
    int scanSpecial(ScanContext& ctx, int& depth) const;

    GenericSpec m_spec;
    AttributeMap m_map;
    WordTable m_words;
    unsigned char m_class[256] = {};
};

} // namespace cm
