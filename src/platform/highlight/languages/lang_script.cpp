// Scripting and database languages: Python, PHP code, AWK, Tcl/Tk, SQL,
// Progress, Cache, Gembase, CPM reports, Baan 4GL.
#include "platform/highlight/languages/factories.h"

namespace cm::lang {

std::unique_ptr<Syntax> makePython(const AttributeMap& m) {
    GenericSpec s;
    s.lineComments = {{"#"}};
    // The triple-quoted forms are listed ahead of the one-quote forms they begin with, and only
    // they may span lines.
    s.strings = {
        {"\"\"\"", "\"\"\"", '\\', Multiline}, {"'''", "'''", '\\', Multiline}, {"\"", "\"", '\\'}, {"'", "'", '\\'}};
    s.words = {{Role::Keyword,
                "False None True and as assert async await break case class continue def del elif else except "
                "finally for from global if import in is lambda match nonlocal not or pass raise return try "
                "while with yield"},
               {Role::Keyword2,
                "abs all any bin bool bytearray bytes callable chr classmethod compile dict dir divmod "
                "enumerate eval exec filter float format frozenset getattr globals hasattr hash help hex id "
                "input int isinstance issubclass iter len list locals map max min next object oct open ord pow "
                "print property range repr reversed round self set setattr slice sorted staticmethod str sum "
                "super tuple type vars zip __init__ __name__ __main__"}};
    s.hook = atWordHook;
    return generic(std::move(s), m);
}

// Returns the bare spec instead of a Syntax, so a caller can change it before passing it to
// generic.
GenericSpec phpSpec() {
    GenericSpec s;
    s.caseSensitive = false;
    s.lineComments = {{"//"}, {"#"}};
    s.blockComments = {{"/**", "*/", false, Role::Documentation}, {"/*", "*/"}};
    s.strings = {{"\"", "\"", '\\', Multiline}, {"'", "'", '\\', Multiline}, {"`", "`", '\\'}};
    s.variablePrefixes = "$";
    s.words = {{Role::Keyword,
                "abstract and array as break callable case catch class clone const continue declare default do "
                "echo else elseif empty enddeclare endfor endforeach endif endswitch endwhile enum eval exit "
                "extends false final finally fn for foreach function global goto if implements include "
                "include_once instanceof insteadof interface isset list match namespace new null or parent "
                "print private protected public readonly require require_once return self static switch throw "
                "trait true try unset use var while xor yield"},
               {Role::Keyword2,
                "array_key_exists array_keys array_map array_merge array_push array_values count date define "
                "explode file_exists file_get_contents header htmlspecialchars implode in_array is_array "
                "is_null json_decode json_encode preg_match preg_replace printf sprintf str_replace strlen "
                "strpos strtolower strtoupper substr trim"}};
    return s;
}

std::unique_ptr<Syntax> makeAWK(const AttributeMap& m) {
    GenericSpec s;
    s.lineComments = {{"#"}};
    s.strings = {{"\"", "\"", '\\'}};
    // "$" marks field references such as $1 and $NF.
    s.variablePrefixes = "$";
    s.words = {
        {Role::Keyword,
         "BEGIN END break close continue delete do else exit for func function getline if in next "
         "nextfile print printf return while"},
        {Role::Keyword2,
         "atan2 cos exp fflush gsub index int length log match rand sin split sprintf sqrt srand sub "
         "substr system tolower toupper"},
        {Role::Variable, "ARGC ARGV CONVFMT ENVIRON FILENAME FNR FS NF NR OFMT OFS ORS RLENGTH RS RSTART SUBSEP"}};
    s.hook = regexHook;
    return generic(std::move(s), m);
}

namespace {

// "#" starts a comment where a command may start: first in the line or
// after ";".
bool tclHook(ScanContext& c) {
    // Only "#" is handled; any other character goes back to the generic scanner.
    if (c.s[c.i] != '#')
        return false;
    int k = c.i - 1;
    while (k >= 0 && (c.s[k] == ' ' || c.s[k] == '\t'))
        --k;
    // Besides line start and ";", an opening "{" also counts as a place where a command begins;
    // elsewhere, as in "puts a#b", "#" is ordinary text.
    if (k >= 0 && c.s[k] != ';' && c.s[k] != '{')
        return false;
    // The comment runs to the end of the line.
    c.put(c.i, c.n - c.i, Role::Comment);
    c.i = c.n;
    return true;
}

} // namespace

std::unique_ptr<Syntax> makeTcl(const AttributeMap& m) {
    GenericSpec s;
    s.strings = {{"\"", "\"", '\\', Multiline}};
    s.variablePrefixes = "$";
    // The colon is a word character, so namespace-qualified names like ::foo::bar are one word.
    s.wordChars = "A-Za-z0-9_:";
    s.words = {{Role::Keyword,
                "after append array break catch cd close concat continue else elseif encoding eof error eval "
                "exec exit expr fblocked fconfigure fcopy file fileevent flush for foreach format gets glob "
                "global if incr info interp join lappend lassign lindex linsert list llength lmap lrange "
                "lreplace lsearch lset lsort namespace open package pid proc puts pwd read regexp regsub rename "
                "return scan seek set socket source split string subst switch tell then time trace unset "
                "update uplevel upvar variable vwait while"},
               {Role::Keyword2,
                "bell bind button canvas checkbutton clipboard destroy entry event focus font frame grab grid "
                "image label labelframe listbox lower menu menubutton message option pack panedwindow place "
                "radiobutton raise scale scrollbar selection spinbox text tk tk_getOpenFile tk_messageBox "
                "tkwait toplevel winfo wm"}};
    s.hook = tclHook;
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeSql(const AttributeMap& m) {
    GenericSpec s;
    s.caseSensitive = false;
    s.lineComments = {{"--"}};
    s.blockComments = {{"/*", "*/"}};
    // Single-quoted literals double their quote and may span lines; double-quoted names stay on
    // one line.
    s.strings = {{"'", "'", 0, DoubledQuote | Multiline}, {"\"", "\"", 0, DoubledQuote}};
    // "@" and ":" both start variables, covering forms like @name and :name.
    s.variablePrefixes = "@:";
    s.words = {{Role::Keyword,
                "add all alter and any as asc authorization begin between by cascade case check close column "
                "commit constraint create cross cursor database declare default delete desc distinct drop else "
                "end escape except exec execute exists fetch foreign from full function grant group having if "
                "in index inner insert intersect into is join key left like limit not null of on open or order "
                "outer primary procedure references return returns revoke right rollback schema select set "
                "table then to top transaction trigger truncate union unique update use values view when where "
                "while with"},
               {Role::Keyword2,
                "abs avg cast coalesce concat convert count current_date current_timestamp getdate isnull "
                "length lower ltrim max min now nullif replace round rtrim substring sum trim upper"},
               {Role::Directive, // data types
                "bigint binary bit blob boolean char clob date datetime decimal double float int integer money "
                "nchar numeric nvarchar real smallint text time timestamp tinyint varbinary varchar"}};
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeProgress(const AttributeMap& m) {
    GenericSpec s;
    s.caseSensitive = false;
    s.blockComments = {{"/*", "*/", true}};
    s.lineComments = {{"//"}};
    // "~" is the escape character in both quote kinds.
    s.strings = {{"\"", "\"", '~', Multiline}, {"'", "'", '~', Multiline}};
    s.preprocessor = "&";
    // The hyphen is a word character, so keywords such as no-lock match whole, and "a-b" is also
    // read as one word.
    s.wordChars = "A-Za-z0-9_-";
    s.words = {{Role::Keyword,
                "and as assign available begins buffer by can-find case create define delete display do each "
                "else end exclusive-lock field find first for form format frame function if index initial input "
                "input-output label last leave like matches message next no-error no-lock no-undo not of or "
                "otherwise output parameter prev procedure repeat retry return run share-lock skip table "
                "temp-table then transaction undo update variable view-as when where with yes no true false"},
               {Role::Keyword2,
                "character integer int64 decimal logical date datetime datetime-tz handle rowid "
                "recid memptr longchar raw"}};
    return generic(std::move(s), m);
}

namespace {

// Cache: "$Function" and "$$$Macro" names; labels in the first column.
bool cacheHook(ScanContext& c) {
    const GenericSyntax& syn = c.syntax;
    // A run of "$" followed by a word: three or more make a macro such as $$$OK, colored as
    // preprocessor text, and one or two a function name in Role::Keyword2.
    if (c.s[c.i] == '$') {
        int j = c.i;
        while (j < c.n && c.s[j] == '$')
            ++j;
        // A "$" run with no word after it is left to the generic scanner.
        if (!syn.isWordStart(static_cast<unsigned char>(c.at(j))))
            return false;
        int end = syn.scanWord(c, j);
        c.put(c.i, end - c.i, j - c.i >= 3 ? Role::Preprocessor : Role::Keyword2);
        c.i = end;
        return true;
    }
    // Any word in column 0, even a keyword, is a label; indented lines never get one.
    if (c.i == 0 && syn.isWordStart(static_cast<unsigned char>(c.s[0]))) {
        int end = syn.scanWord(c, 0);
        c.put(0, end, Role::Label);
        c.i = end;
        return true;
    }
    return false;
}

} // namespace

std::unique_ptr<Syntax> makeCache(const AttributeMap& m) {
    GenericSpec s;
    s.caseSensitive = false;
    // Three line comment forms are accepted: ";", "//" and "#;".
    s.lineComments = {{";"}, {"//"}, {"#;"}};
    s.blockComments = {{"/*", "*/"}};
    s.strings = {{"\"", "\"", 0, DoubledQuote}};
    s.preprocessor = "#";
    // "^" and "%" both start variables.
    s.variablePrefixes = "^%";
    s.words = {{Role::Keyword,
                "break catch class classmethod close continue do else elseif extends for goto halt hang if job "
                "kill lock merge method new open parameter property quit read return set tcommit throw try "
                "tstart trollback use view while write xecute"}};
    s.hook = cacheHook;
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeGembase(const AttributeMap& m) {
    GenericSpec s;
    s.caseSensitive = false;
    s.lineComments = {{"!"}};
    s.strings = {{"\"", "\"", 0, DoubledQuote}, {"'", "'", 0, DoubledQuote}};
    s.variablePrefixes = "#";
    // "$" is a word character, so names containing it are read whole.
    s.wordChars = "A-Za-z0-9_$";
    s.words = {{Role::Keyword,
                "and call case else end end_block end_case end_form end_if end_procedure end_while exit "
                "field for form global if let local menu not or perform print procedure query record "
                "return set table then until when while"},
               {Role::Keyword2, "abs date length lower str substr time trim upper value"}};
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeCPM(const AttributeMap& m) {
    GenericSpec s;
    s.caseSensitive = false;
    s.blockComments = {{"{", "}"}};
    s.lineComments = {{"//"}};
    s.strings = {{"\"", "\"", 0, DoubledQuote}, {"'", "'", 0, DoubledQuote}};
    s.variablePrefixes = "$";
    // The dot is a word character, so dotted names are one word.
    s.wordChars = "A-Za-z0-9_.";
    s.words = {{Role::Keyword,
                "and begin by case do else end endif endwhile footer from group header if not or order page "
                "print procedure report select sort then total where while"},
               {Role::Keyword2, "count date format left len lower max min right str sum time upper val"}};
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeBaan(const AttributeMap& m) {
    GenericSpec s;
    s.lineComments = {{"|"}};
    // Text from DLLUSAGE to ENDDLLUSAGE is treated as a block comment.
    s.blockComments = {{"DLLUSAGE", "ENDDLLUSAGE"}};
    s.strings = {{"\"", "\"", 0, DoubledQuote}};
    s.preprocessor = "#";
    s.variablePrefixes = "$";
    // The dot is a word character, so dotted names such as db.insert and commit.transaction match
    // the Keyword2 list whole.
    s.wordChars = "A-Za-z0-9_.";
    s.words = {{Role::Keyword,
                "and as based boolean break case const continue default domain double else empty endcase "
                "endfor endif endselect endwhile extern false fixed for from function global goto if in long "
                "mb not on or repeat return select selectdo selectempty selecteos selecterror step string "
                "table then to true until void where while with"},
               {Role::Keyword2,
                "db.delete db.eq db.insert db.update abort.transaction commit.transaction "
                "message mess len"}};
    return generic(std::move(s), m);
}

} // namespace cm::lang
