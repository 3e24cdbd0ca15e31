// Pascal-like languages: ObjectPascal, form files, Modula 3, Inno Setup.
#include "platform/highlight/languages/factories.h"

namespace cm::lang {

namespace {

// "asm" and "end" in this list are what pascalHook also tests for; putWord colors them through
// this list outside assembler blocks.
const char* kPascalWords =
    "and array as asm begin case class const constructor destructor dispinterface div do downto else end "
    "except exports file finalization finally for function goto if implementation in inherited "
    "initialization inline interface is label library mod nil not object of or out packed procedure program "
    "property raise record repeat resourcestring set shl shr string then threadvar to try type unit until "
    "uses var while with xor "
    "absolute abstract assembler automated cdecl contains default deprecated dispid dynamic export external "
    "far forward implements index message name near nodefault overload override package pascal platform "
    "private protected public published read readonly register reintroduce requires resident safecall "
    "stdcall stored virtual write writeonly";

// Bit in c.hookState that is set while inside an asm block; since it is kept in hook state and not
// in a local, the block can run over several lines.
constexpr int kInAsm = 1;

// Words between "asm" and its "end" are assembler.
bool pascalHook(ScanContext& c) {
    const GenericSyntax& syn = c.syntax;
    // Only words are handled; every other character goes back to the generic scanner.
    if (!syn.isWordStart(static_cast<unsigned char>(c.s[c.i])))
        return false;
    int end = syn.scanWord(c, c.i);
    std::string_view w(c.s + c.i, size_t(end - c.i));
    // Compares the word with k ignoring ASCII case; k must be lower case, so "END" and "End" both
    // match "end".
    auto is = [&](std::string_view k) {
        if (w.size() != k.size())
            return false;
        for (size_t i = 0; i < k.size(); ++i)
            if ((w[i] | 0x20) != k[i])
                return false;
        return true;
    };
    // Inside an asm block every word is Role::Keyword2 until an "end", which clears the bit and is
    // shown as a keyword.
    if (c.hookState & kInAsm) {
        if (is("end")) {
            c.hookState &= ~kInAsm;
            c.put(c.i, end - c.i, Role::Keyword);
        } else {
            c.put(c.i, end - c.i, Role::Keyword2);
        }
        c.i = end;
        return true;
    }
    // "asm" sets the bit and is then colored as an ordinary keyword; because true is returned for
    // each word, this hook handles every word in Pascal text.
    if (is("asm"))
        c.hookState |= kInAsm;
    syn.putWord(c);
    return true;
}

} // namespace

std::unique_ptr<Syntax> makePascal(const AttributeMap& m) {
    GenericSpec s;
    s.caseSensitive = false;
    s.lineComments = {{"//"}};
    // "{$...}" and "(*$...*)" are compiler directives with Role::Preprocessor; other braces and
    // "(* *)" are plain comments.
    s.blockComments = {
        {"{$", "}", false, Role::Preprocessor}, {"(*$", "*)", false, Role::Preprocessor}, {"{", "}"}, {"(*", "*)"}};
    s.strings = {{"'", "'", 0, DoubledQuote}};
    // "$" introduces hexadecimal numbers and "#" character codes such as #13.
    s.numberPrefixes = {"$", "#"};
    s.words = {{Role::Keyword, kPascalWords}};
    s.hook = pascalHook;
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeDfm(const AttributeMap& m) {
    GenericSpec s;
    s.caseSensitive = false;
    // Braces in form files hold data, so their contents are colored as Role::Value instead of
    // comment.
    s.blockComments = {{"{", "}", false, Role::Value}}; // binary data in hex
    s.strings = {{"'", "'", 0, DoubledQuote}};
    s.numberPrefixes = {"#", "$"};
    // The dot is a word character, so dotted property names are taken as one word.
    s.wordChars = "A-Za-z0-9_.";
    s.words = {{Role::Keyword, "object end inherited inline item true false"}};
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeModula3(const AttributeMap& m) {
    GenericSpec s;
    s.blockComments = {{"<*", "*>", false, Role::Preprocessor}, {"(*", "*)", true}};
    s.strings = {{"\"", "\"", '\\'}, {"'", "'", '\\', 0, Role::Char}};
    s.words = {{Role::Keyword,
                "AND ANY ARRAY AS BEGIN BITS BRANDED BY CASE CONST DIV DO ELSE ELSIF END EVAL EXCEPT EXCEPTION "
                "EXIT EXPORTS FINALLY FOR FROM GENERIC IF IMPORT IN INTERFACE LOCK LOOP METHODS MOD MODULE NOT "
                "OBJECT OF OR OVERRIDES PROCEDURE RAISE RAISES READONLY RECORD REF REPEAT RETURN REVEAL ROOT SET "
                "THEN TO TRY TYPE TYPECASE UNSAFE UNTIL UNTRACED VALUE VAR WHILE WITH"},
               {Role::Keyword2,
                "ADDRESS BOOLEAN CARDINAL CHAR EXTENDED INTEGER LONGREAL MUTEX NULL REAL REFANY TEXT FALSE TRUE "
                "NIL ABS ADR ADRSIZE BITSIZE BYTESIZE CEILING DEC DISPOSE FIRST FLOAT FLOOR INC ISTYPE LAST "
                "LOOPHOLE MAX MIN NARROW NEW NUMBER ORD ROUND SUBARRAY TRUNC TYPECODE VAL"}};
    return generic(std::move(s), m);
}

namespace {

// "[Section]" lines and "Parameter:" names of setup scripts.
bool innoHook(ScanContext& c) {
    // A "[" at line start opens a section name that runs through the next "]" on the same line;
    // without a "]" the section check is skipped.
    if (c.s[c.i] == '[' && c.atLineStart()) {
        int j = c.i + 1;
        while (j < c.n && c.s[j] != ']')
            ++j;
        if (j < c.n) {
            // The length includes the "]": "[Setup]" at 0 gives j = 6 and a token of 7 characters.
            c.put(c.i, j + 1 - c.i, Role::Section);
            c.i = j + 1;
            return true;
        }
    }
    const GenericSyntax& syn = c.syntax;
    if (syn.isWordStart(static_cast<unsigned char>(c.s[c.i]))) {
        int end = syn.scanWord(c, c.i);
        // A word directly followed by ":" is a parameter name, but ":=" is Pascal assignment and
        // is left alone; only the name is colored, not the colon.
        if (c.at(end) == ':' && c.at(end + 1) != '=') {
            c.put(c.i, end - c.i, Role::Key);
            c.i = end;
            return true;
        }
    }
    return false;
}

} // namespace

std::unique_ptr<Syntax> makeInno(const AttributeMap& m) {
    GenericSpec s;
    s.caseSensitive = false;
    // ";" starts a comment only at the start of a line, "//" anywhere.
    s.lineComments = {{";", AtLineStart}, {"//"}};
    // "{#...}" is inline preprocessor text and any other "{...}" is colored as Role::Variable, so
    // neither is a comment here, unlike in Pascal.
    s.blockComments = {{"{#", "}", false, Role::Preprocessor}, {"{", "}", false, Role::Variable}, {"(*", "*)"}};
    s.strings = {{"\"", "\"", 0, DoubledQuote}, {"'", "'", 0, DoubledQuote}};
    s.preprocessor = "#";
    s.numberPrefixes = {"$"};
    s.words = {{Role::Keyword,
                "and begin break case const continue do downto else end except exit finally for function if not "
                "of or procedure repeat then to try type until uses var while with xor true false yes no"}};
    s.hook = innoHook;
    return generic(std::move(s), m);
}

} // namespace cm::lang
