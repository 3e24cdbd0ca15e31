// BASIC and xBase languages and command scripts: Visual Basic, VBScript,
// KiXtart, MS-DOS batch, Foxpro, CA-Clipper.
#include "platform/highlight/languages/factories.h"

namespace cm::lang {

namespace {

// Statement keywords shared by Visual Basic and VBScript through basicSpec, which turns case
// sensitivity off for them.
const char* kVbWords =
    "AddressOf Alias And As Boolean ByRef Byte ByVal Call Case Const Currency Date Declare Dim Do Double Each "
    "Else ElseIf Empty End Enum Eqv Erase Error Event Exit Explicit False For Friend Function Get Global GoSub "
    "GoTo If Imp Implements In Integer Is Let Lib Like Long Loop Me Mod New Next Not Nothing Null Object On "
    "Option Optional Or ParamArray Preserve Private Property Public RaiseEvent ReDim Resume Return Select Set "
    "Single Static Step Stop String Sub Then To True Type TypeOf Until Variant Wend While With WithEvents Xor";
// Built-in function names go in the Keyword2 group so they can be coloured apart from statements.
// "Date" and "String" appear in both this list and kVbWords.
const char* kVbFunctions =
    "Abs Array Asc CBool CByte CCur CDate CDbl Chr CInt CLng CSng CStr CreateObject Date DateAdd DateDiff Day "
    "Eval Exp Fix Format Hex Hour InputBox InStr Int IsArray IsDate IsEmpty IsNull IsNumeric IsObject Join "
    "LBound LCase Left Len LTrim Mid Minute Month MsgBox Now Oct Replace Right Rnd Round RTrim Second Sgn "
    "Space Split Sqr Str StrComp String Time Timer Trim TypeName UBound UCase Val WScript Year";

// Common base for makeVB and makeVBScript. Each copies the result and appends its own words, so an
// edit here reaches both.
GenericSpec basicSpec() {
    GenericSpec s;
    s.caseSensitive = false;
    s.lineComments = {{"'"}, {"rem", WholeWord}};
    // There is no escape character; with DoubledQuote a quote inside a string is written twice, as
    // VB requires, e.g. "say ""hi""".
    s.strings = {{"\"", "\"", 0, DoubledQuote}};
    // &H and &O are VB's hexadecimal and octal literal prefixes, as in &HFF.
    s.numberPrefixes = {"&H", "&O"};
    s.words = {{Role::Keyword, kVbWords}, {Role::Keyword2, kVbFunctions}};
    return s;
}

} // namespace

std::unique_ptr<Syntax> makeVB(const AttributeMap& m) {
    GenericSpec s = basicSpec();
    // In VB, '#' lines such as #If and #Const are conditional compilation directives.
    s.preprocessor = "#";
    // These form-file and file I/O words are pushed as an extra Keyword group rather than added to
    // kVbWords, so VBScript does not get them.
    s.words.push_back({Role::Keyword,
                       "Attribute Begin BeginProperty EndProperty Version DefInt DefLng DefStr "
                       "Open Close Input Print Write Line Output Append Binary Random Access "
                       "Load Unload DoEvents Debug"});
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeVBScript(const AttributeMap& m) {
    GenericSpec s = basicSpec();
    // VBScript-only statements are appended on top of the shared base.
    s.words.push_back({Role::Keyword, "Class Execute ExecuteGlobal Randomize"});
    return generic(std::move(s), m);
}

namespace {

// ":label" at the line start.
bool labelHook(ScanContext& c) {
    // The hook fires only when ':' is the first non-blank character of the line and a word-start
    // character follows it. Otherwise it returns false with c.i unchanged, so a lone colon is left
    // for other rules.
    if (c.s[c.i] != ':' || !c.atLineStart() || !c.syntax.isWordStart(static_cast<unsigned char>(c.at(c.i + 1))))
        return false;
    int end = c.syntax.scanWord(c, c.i + 1);
    // The label token covers the colon and the name, so ":end" becomes one four-character Label.
    c.put(c.i, end - c.i, Role::Label);
    // Each hook in these files signals a match the same way: it tags the text, moves c.i past it
    // and returns true.
    c.i = end;
    return true;
}

// Batch variables: %1, %~dp0, %%i, %name%, !name!; and "@" before a command.
bool batchHook(ScanContext& c) {
    char ch = c.s[c.i];
    // A leading '@' (batch echo suppression) is tagged as a one-character Symbol.
    if (ch == '@' && c.atLineStart()) {
        c.put(c.i, 1, Role::Symbol);
        ++c.i;
        // Moving firstNonBlank past the '@' lets the AtLineStart comment forms ("rem", "::") match
        // after it.
        c.firstNonBlank = c.i; // "@rem" and "@echo" start the line after all
        return true;
    }
    // Labels are tried after '@' and before variables. labelHook is shared with KiXtart.
    if (labelHook(c))
        return true;
    // '%' introduces arguments and environment variables, and '!' introduces delayed-expansion
    // variables. Both are handled below.
    if (ch == '%' || ch == '!') {
        int j = c.i + 1;
        // A doubled percent marks a for-loop variable. j now points past both percents, and the j
        // == c.i + 2 test further down depends on that.
        if (ch == '%' && c.at(j) == '%')
            ++j;
        // Positional and modifier forms: "%1" is two characters, and "%~dp0" consumes "~dp0" for
        // five characters. "%%~nx" is handled the same way after the doubled percent.
        if (ch == '%' && (c.at(j) == '~' || (c.at(j) >= '0' && c.at(j) <= '9') || c.at(j) == '*')) {
            while (j < c.n && (c.s[j] == '~' || c.syntax.isWordChar(static_cast<unsigned char>(c.s[j]))))
                ++j;
            // A bare "%*" leaves the loop without advancing, so j == c.i + 1 and the star is
            // taken, giving two characters. A star right after consumed modifiers, as in "%~*", is
            // also included.
            if (j == c.i + 1 || (j < c.n && c.s[j] == '*'))
                ++j;
            c.put(c.i, j - c.i, Role::Variable);
            c.i = j;
            return true;
        }
        // Only the doubled-percent path can make j equal c.i + 2 here, because '!' never advances
        // j before this point. "%%i" is tagged as three characters; any other "%%" sequence is
        // left alone.
        if (j == c.i + 2) { // %%i
            if (c.syntax.isWordStart(static_cast<unsigned char>(c.at(j)))) {
                c.put(c.i, 3, Role::Variable);
                c.i += 3;
                return true;
            }
            return false;
        }
        // Named form: scan to the next matching delimiter, stopping at a space. "%PATH%" and
        // "!var!" are tagged with both delimiters, "%a b%" is not, and k > j rejects an empty
        // "!!".
        int k = j;
        while (k < c.n && c.s[k] != ch && c.s[k] != ' ')
            ++k;
        if (k < c.n && c.s[k] == ch && k > j) {
            c.put(c.i, k + 1 - c.i, Role::Variable);
            c.i = k + 1;
            return true;
        }
    }
    return false;
}

} // namespace

std::unique_ptr<Syntax> makeBatch(const AttributeMap& m) {
    GenericSpec s;
    s.caseSensitive = false;
    // Both comment forms count only at the start of a line. batchHook's '@' handling moves that
    // start forward.
    s.lineComments = {{"rem", WholeWord | AtLineStart}, {"::", AtLineStart}};
    s.strings = {{"\"", "\"", 0}};
    // '.' and '-' count as word characters, so a name like my-file.bat scans as one word.
    s.wordChars = "A-Za-z0-9_.-";
    s.words = {{Role::Keyword,
                "assoc attrib break call cd chdir cls cmdextversion color con copy date defined del dir do echo "
                "else endlocal equ erase errorlevel exist exit for ftype geq goto gtr if in leq lss md mkdir "
                "move neq not nul off on path pause popd prompt pushd rd ren rename rmdir set setlocal shift "
                "start time title type ver verify vol"}};
    s.hook = batchHook;
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeKix(const AttributeMap& m) {
    GenericSpec s;
    s.caseSensitive = false;
    s.lineComments = {{";"}};
    s.blockComments = {{"/*", "*/"}};
    s.strings = {{"\"", "\""}, {"'", "'"}};
    // '$' starts KiXtart variables and '@' starts its macros.
    s.variablePrefixes = "$@";
    s.numberPrefixes = {"&"};
    s.words = {{Role::Keyword,
                "beep big break call case cd cls color cookie1 copy del dim display do each else endfunction "
                "endif endselect exit flushkb for function get gets global go gosub goto if in include loop md "
                "move next play quit rd redim return run select set setl setm settime shell show sleep small "
                "step to until use while"},
               {Role::Keyword2,
                "abs addkey addprinterconnection asc at backupeventlog box cdbl chr cint cleareventlog close "
                "comparefiletimes createobject cstr dectohex delkey delprinterconnection deltree delvalue dir "
                "enumgroup enumkey enumvalue execute exist existkey expandenvironmentvars fix formatnumber "
                "getdiskspace getfileattr getfilesize getfiletime getfileversion getobject iif ingroup instr "
                "instrrev int isdeclared join kbhit keyexist lcase left len logevent logoff ltrim memorysize "
                "messagebox open readline readprofilestring readtype readvalue redirectoutput right rnd round "
                "rtrim savekey sendkeys sendmessage setascii setconsole setdefaultprinter setfileattr "
                "setfocus setoption setsystemstate settitle setwallpaper showprogramgroup shutdown sidtoname "
                "split srnd substr trim ubound ucase unloadhive val vartype vartypename writeline "
                "writeprofilestring writevalue"}};
    // KiXtart ":label" lines reuse the batch label hook, which requires the colon at line start.
    s.hook = labelHook;
    return generic(std::move(s), m);
}

namespace {

// Shared by Foxpro and Clipper, including SQL clauses and the @ SAY/GET screen words.
const char* kXbaseWords =
    "accept all alias and append average begin case clear close commit continue copy count create declare "
    "delete dimension do else endcase enddo endif endfor endproc endscan endwith exit external for function "
    "go goto if index insert local locate loop lparameters memvar next not on or otherwise parameters pack "
    "private procedure public quit read recall release replace report return scan seek select sequence set "
    "skip sort static store sum to total type unlock update use wait while with zap "
    "field from where into values order by group having say get picture valid when private";
const char* kXbaseFunctions =
    "abs alltrim asc at bof chr ctod date day deleted dow dtoc dtos empty eof exp file found iif inkey int "
    "isalpha isdigit len lower ltrim max min mod month recno reccount replicate right round rtrim space "
    "sqrt str stuff substr time transform trim type upper val valtype year";

} // namespace

std::unique_ptr<Syntax> makeFoxpro(const AttributeMap& m) {
    GenericSpec s;
    s.caseSensitive = false;
    s.lineComments = {{"*", AtLineStart}, {"note", AtLineStart | WholeWord}, {"&&"}};
    // Square brackets are a third string delimiter in Foxpro. Clipper's spec leaves them out.
    s.strings = {{"\"", "\""}, {"'", "'"}, {"[", "]"}};
    s.preprocessor = "#";
    // The shared xBase lists are joined by dialect-specific groups under the same roles.
    s.words = {{Role::Keyword, kXbaseWords},
               {Role::Keyword, "define class enddefine add object this thisform null true false .t. .f."},
               {Role::Keyword2, kXbaseFunctions},
               {Role::Keyword2, "messagebox createobject sys getenv addbs justfname justpath strtran"}};
    // '.' is allowed to start and continue words, so literals such as ".t." and ".f." scan as
    // single words that the keyword lists can match. Clipper does the same for ".and." and ".or.".
    s.wordStart = "A-Za-z_.";
    s.wordChars = "A-Za-z0-9_.";
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeClipper(const AttributeMap& m) {
    GenericSpec s;
    s.caseSensitive = false;
    s.lineComments = {{"*", AtLineStart}, {"note", AtLineStart | WholeWord}, {"&&"}, {"//"}};
    s.blockComments = {{"/*", "*/"}};
    s.strings = {{"\"", "\""}, {"'", "'"}};
    s.preprocessor = "#";
    s.words = {{Role::Keyword, kXbaseWords},
               {Role::Keyword, "field init memvar nil request announce .t. .f. .and. .or. .not."},
               {Role::Keyword2, kXbaseFunctions},
               {Role::Keyword2,
                "achoice aclone adel aadd ascan asize asort dbappend dbcloseall dbcreate "
                "dbgobottom dbgotop dbseek dbskip dbusearea devpos qout qqout setcolor"}};
    s.wordStart = "A-Za-z_.";
    s.wordChars = "A-Za-z0-9_.";
    return generic(std::move(s), m);
}

} // namespace cm::lang
