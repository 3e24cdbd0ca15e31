// C-like languages: C++, Java, Javascript, CORBA IDL, Unreal, resource
// scripts, MindScript, Modelica; and the shared hooks.
#include "platform/highlight/languages/factories.h"

namespace cm::lang {

// Base spec for the C-like languages; callers copy and adjust it. Both string forms escape with
// backslash, and single-quoted literals get Role::Char.
GenericSpec cFamily() {
    GenericSpec s;
    s.lineComments = {{"//"}};
    s.blockComments = {{"/*", "*/"}};
    s.strings = {{"\"", "\"", '\\'}, {"'", "'", '\\', 0, Role::Char}};
    return s;
}

// Matches '@' followed by a word, letting dots continue it. "@java.lang.Override" becomes one
// Preprocessor token even where '.' is not a word character.
bool atWordHook(ScanContext& c) {
    if (c.s[c.i] != '@' || !c.syntax.isWordStart(static_cast<unsigned char>(c.at(c.i + 1))))
        return false;
    int j = c.i + 1;
    while (j < c.n && (c.syntax.isWordChar(static_cast<unsigned char>(c.s[j])) || c.s[j] == '.'))
        ++j;
    c.put(c.i, j - c.i, Role::Preprocessor);
    c.i = j;
    return true;
}

bool regexHook(ScanContext& c) {
    if (c.s[c.i] != '/' || c.at(c.i + 1) == '/' || c.at(c.i + 1) == '*' || c.at(c.i + 1) == ' ')
        return false;
    // A regular expression starts where an operand may: at the line start or
    // after an operator or opening bracket.
    int k = c.i - 1;
    // Steps back over blanks. k below 0 means nothing precedes the slash on this line.
    while (k >= 0 && (c.s[k] == ' ' || c.s[k] == '\t'))
        --k;
    // In "x = /a+/" the '=' qualifies. In "a/b/c" and "arr[0] / 2" the preceding 'a' or ']' is not
    // in the set, so the slash is division.
    if (k >= 0 && std::string_view("(,=:[!&|?{};~+-*%<>").find(c.s[k]) == std::string_view::npos)
        return false;
    int j = c.i + 1;
    bool cls = false;
    while (j < c.n) {
        char ch = c.s[j];
        // A backslash skips the next character, so "/a\/b/" runs past the escaped slash. A
        // trailing backslash can push j beyond c.n, which then fails the closing test.
        if (ch == '\\') {
            j += 2;
            continue;
        }
        // Inside a character class a slash does not end the literal, as in "/[/]/".
        if (ch == '[')
            cls = true;
        else if (ch == ']')
            cls = false;
        else if (ch == '/' && !cls)
            break;
        ++j;
    }
    if (j >= c.n)
        return false; // no closing slash: a division after all
    ++j;
    // Trailing flag letters belong to the token, so "/x/gi" is tagged as six characters.
    while (j < c.n && ((c.s[j] >= 'a' && c.s[j] <= 'z') || (c.s[j] >= 'A' && c.s[j] <= 'Z')))
        ++j;
    c.put(c.i, j - c.i, Role::Regex);
    c.i = j;
    return true;
}

namespace {

// C++ keywords through C++20, including the alternative operator spellings such as and_eq.
const char* kCppWords =
    "alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t char32_t "
    "class compl concept const consteval constexpr constinit const_cast continue co_await co_return co_yield "
    "decltype default delete do double dynamic_cast else enum explicit export extern false final float for "
    "friend goto if inline int long mutable namespace new noexcept not not_eq nullptr operator or or_eq "
    "override private protected public register reinterpret_cast requires return short signed sizeof static "
    "static_assert static_cast struct switch template this thread_local throw true try typedef typeid "
    "typename union unsigned using virtual void volatile wchar_t while xor xor_eq";
// Fixed-width and library type names go in the Keyword2 group.
const char* kCppTypes =
    "int8_t int16_t int32_t int64_t uint8_t uint16_t uint32_t uint64_t size_t ssize_t ptrdiff_t intptr_t "
    "uintptr_t nullptr_t wint_t FILE";

// Shared by makeCpp and makeUnreal.
GenericSpec cppSpec() {
    GenericSpec s = cFamily();
    // The raw-string form goes at the front of the list. Its fixed opener R"( and closer )" match
    // only raw strings with an empty delimiter sequence, and Multiline lets them span lines.
    s.strings.insert(s.strings.begin(), StringForm{"R\"(", ")\"", 0, Multiline});
    s.words = {{Role::Keyword, kCppWords}, {Role::Keyword2, kCppTypes}};
    s.preprocessor = "#";
    return s;
}

} // namespace

std::unique_ptr<Syntax> makeCpp(const AttributeMap& m) {
    return generic(cppSpec(), m);
}

std::unique_ptr<Syntax> makeUnreal(const AttributeMap& m) {
    GenericSpec s = cppSpec();
    s.caseSensitive = false; // UnrealScript ignores case
    // UnrealScript words are appended after the C++ ones, which remain in the spec.
    s.words.push_back({Role::Keyword,
                       "abstract array coerce config cpptext defaultproperties dependson edfindable editinline "
                       "editconst event expands extends foreach function globalconfig hidecategories ignores input "
                       "instanced iterator latent local localized native nativereplication noexport optional "
                       "out placeable reliable replication simulated singular state stop super transient "
                       "unreliable var within"});
    s.words.push_back({Role::Keyword2, "byte float name string vector rotator object actor pawn class none self"});
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeJava(const AttributeMap& m) {
    GenericSpec s = cFamily();
    s.blockComments.insert(s.blockComments.begin(), BlockCommentForm{"/**", "*/", false, Role::Documentation});
    // Text blocks are put ahead of the ordinary double-quote form for the same prefix reason, and
    // may span lines.
    s.strings.insert(s.strings.begin(), StringForm{"\"\"\"", "\"\"\"", '\\', Multiline});
    s.words = {{Role::Keyword,
                "abstract assert boolean break byte case catch char class const continue default do double "
                "else enum extends final finally float for goto if implements import instanceof int interface "
                "long native new non-sealed package permits private protected public record return sealed short "
                "static strictfp super switch synchronized this throw throws transient try var void volatile "
                "while yield true false null"},
               {Role::Keyword2,
                "String Object Integer Long Double Float Boolean Character Byte Short System "
                "Math List Map Set"}};
    // Annotations are tagged through atWordHook.
    s.hook = atWordHook;
    return generic(std::move(s), m);
}

// Not file-local: MarkupSyntax also uses this spec for script inside HTML.
GenericSpec javascriptSpec() {
    GenericSpec s = cFamily();
    // The cFamily strings are replaced, so single quotes give ordinary strings rather than Char.
    // Backtick template literals may span lines.
    s.strings = {{"\"", "\"", '\\'}, {"'", "'", '\\'}, {"`", "`", '\\', Multiline}};
    // '$' is an identifier character in JavaScript, so "$el" is one word.
    s.wordStart = "A-Za-z_$";
    s.wordChars = "A-Za-z0-9_$";
    s.words = {{Role::Keyword,
                "async await break case catch class const continue debugger default delete do else export "
                "extends false finally for function get if import in instanceof let new null of return set "
                "static super switch this throw true try typeof undefined var void while with yield NaN Infinity"},
               {Role::Keyword2,
                "Array Boolean Date Error Function JSON Map Math Number Object Promise RegExp Set "
                "String Symbol console document window alert parseInt parseFloat isNaN"}};
    s.hook = regexHook;
    return s;
}

std::unique_ptr<Syntax> makeJavascript(const AttributeMap& m) {
    return generic(javascriptSpec(), m);
}

// The IDL spec keeps the default case handling and lists TRUE and FALSE in upper case.
std::unique_ptr<Syntax> makeIdl(const AttributeMap& m) {
    GenericSpec s = cFamily();
    s.preprocessor = "#";
    s.words = {{Role::Keyword,
                "abstract attribute case component const consumes context custom default emits enum eventtype "
                "exception factory finder getraises home import in inout interface local module multiple native "
                "oneway out primarykey private provides public publishes raises readonly setraises struct "
                "supports switch truncatable typedef typeid typeprefix union uses valuebase valuetype TRUE FALSE"},
               {Role::Keyword2,
                "any boolean char double fixed float long Object octet sequence short string "
                "unsigned void wchar wstring"}};
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeRC(const AttributeMap& m) {
    GenericSpec s = cFamily();
    s.caseSensitive = false;
    s.preprocessor = "#";
    // Resource scripts accept both a backslash escape and a doubled quote inside strings.
    s.strings = {{"\"", "\"", '\\', DoubledQuote}};
    s.words = {{Role::Keyword,
                "ACCELERATORS ALT ANICURSOR ANIICON ASCII AUTO3STATE AUTOCHECKBOX AUTORADIOBUTTON BEGIN BITMAP "
                "BLOCK CAPTION CHARACTERISTICS CHECKBOX CHECKED CLASS COMBOBOX CONTROL CTEXT CURSOR "
                "DEFPUSHBUTTON DIALOG DIALOGEX DISCARDABLE DLGINCLUDE EDITTEXT END EXSTYLE FILEFLAGS "
                "FILEFLAGSMASK FILEOS FILESUBTYPE FILETYPE FILEVERSION FIXED FONT GRAYED GROUPBOX HELP HTML "
                "ICON IMPURE INACTIVE LANGUAGE LISTBOX LOADONCALL LTEXT MENU MENUBARBREAK MENUBREAK MENUEX "
                "MENUITEM MESSAGETABLE MOVEABLE NOINVERT NOT PLUGPLAY POPUP PRELOAD PRODUCTVERSION PURE "
                "PUSHBUTTON RADIOBUTTON RCDATA RTEXT SCROLLBAR SEPARATOR SHIFT STATE3 STRINGTABLE STYLE "
                "TEXTINCLUDE VALUE VERSION VERSIONINFO VIRTKEY VXD"}};
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeMindScript(const AttributeMap& m) {
    GenericSpec s = cFamily();
    s.caseSensitive = false;
    // Only double quotes delimit strings, so an apostrophe is not a string opener here.
    s.strings = {{"\"", "\"", '\\'}};
    s.words = {{Role::Keyword,
                "abort and break case const continue default do else event false for forever global if local "
                "macro main monitor not on or priority program repeat retry return select start stop sub task "
                "trigger true until var wait watch while"},
               {Role::Keyword2,
                "fwd rev off float forward reverse output sound sensor timer counter display "
                "tone play clear set"}};
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeModelica(const AttributeMap& m) {
    GenericSpec s = cFamily();
    // Double-quoted strings may continue onto following lines.
    s.strings = {{"\"", "\"", '\\', Multiline}, {"'", "'", '\\'}};
    s.words = {{Role::Keyword,
                "algorithm and annotation assert block break class connect connector constant constrainedby "
                "der discrete each else elseif elsewhen encapsulated end enumeration equation expandable "
                "extends external false final flow for function if import impure in initial inner input loop "
                "model not operator or outer output package parameter partial protected public pure record "
                "redeclare replaceable return stream then true type when while within"},
               {Role::Keyword2, "Real Integer Boolean String StateSelect ExternalObject time"}};
    return generic(std::move(s), m);
}

} // namespace cm::lang
