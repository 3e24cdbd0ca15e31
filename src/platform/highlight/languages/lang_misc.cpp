// Fortran, Forth, Standard ML, highlighter-generator message files, Galaxy.
#include "platform/highlight/languages/factories.h"

namespace cm::lang {

namespace {

// Dotted operators and constants: .and., .eq., .true.
bool fortranHook(ScanContext& c) {
    // Only a dot can start a dotted operator; returning false leaves the character to the generic
    // scanner.
    if (c.s[c.i] != '.')
        return false;
    int j = c.i + 1;
    // OR-ing with 0x20 folds ASCII capitals to lower case, so .AND. and .and. scan alike; only
    // letters are taken, so a digit ends the run.
    while (j < c.n && ((c.s[j] | 0x20) >= 'a' && (c.s[j] | 0x20) <= 'z'))
        ++j;
    // At least one letter and a closing dot are needed: "..", ".5" and "1.e5" all fail here and
    // stay with the generic scanner.
    if (j == c.i + 1 || c.at(j) != '.')
        return false;
    // The closing dot belongs to the token, so for ".eq." j - c.i is 4.
    ++j;
    Role role = Role::Symbol;
    // The whole dotted text, both dots included, is looked up in the word lists, so only listed
    // forms such as .eqv. are taken, with role set by that lookup; an unknown ".foo." is left
    // alone.
    if (!c.syntax.words().find(c.s + c.i, j - c.i, &role))
        return false;
    c.put(c.i, j - c.i, role);
    c.i = j;
    return true;
}

} // namespace

std::unique_ptr<Syntax> makeFortran(const AttributeMap& m) {
    GenericSpec s;
    s.caseSensitive = false;
    // "c" and "*" start a comment only in the first column, as fixed-form cards do; "!" starts one
    // anywhere.
    s.lineComments = {{"c", AtColumn0}, {"*", AtColumn0}, {"!"}};
    // Both quote kinds take a doubled quote inside the string, so 'it''s' stays one string.
    s.strings = {{"'", "'", 0, DoubledQuote}, {"\"", "\"", 0, DoubledQuote}};
    s.words = {{Role::Keyword,
                "allocatable allocate assign backspace block call case character close common complex contains "
                "continue cycle data deallocate default dimension do double else elseif end enddo endif entry "
                "equivalence exit external format function go goto if implicit include inquire integer intent "
                "interface intrinsic logical module namelist none open parameter pause pointer precision print "
                "private program public read real recursive return rewind save select sequence stop subroutine "
                "target then to type use where while write "
                ".and. .or. .not. .eqv. .neqv. .eq. .ne. .lt. .le. .gt. .ge. .true. .false."},
               {Role::Keyword2,
                "abs acos aimag aint alog amax1 amin1 amod anint asin atan atan2 char cmplx "
                "conjg cos cosh dble dim dprod exp float iabs ichar idint index int len log "
                "log10 max min mod nint real sign sin sinh sngl sqrt tan tanh"}};
    s.hook = fortranHook;
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeForth(const AttributeMap& m) {
    GenericSpec s;
    s.caseSensitive = false;
    // The range "!-~" covers every printable ASCII character except space, so a word ends only at
    // whitespace and names such as +loop, 2dup or .s are matched whole.
    s.wordStart = "!-~"; // every printable character belongs to a word
    s.wordChars = "!-~";
    // WholeWord keeps a backslash inside a longer word from starting a comment.
    s.lineComments = {{"\\", WholeWord}};
    // The "( " opener includes its space, so a word that merely begins with "(" is not a comment.
    s.blockComments = {{"( ", ")"}, {"(*", "*)"}};
    // Each string opener ends in the space that separates the parsing word from its text, so the
    // text runs from after that space to the closing character.
    s.strings = {{".\" ", "\""}, {"s\" ", "\""}, {"c\" ", "\""}, {".( ", ")"}, {"abort\" ", "\""}};
    s.words = {{Role::Keyword,
                ": ; if else then do ?do loop +loop begin until while repeat again case of endof endcase "
                "variable constant value to create does> allot , c, @ ! c@ c! +! dup ?dup drop swap over rot "
                "-rot nip tuck pick roll 2dup 2drop 2swap 2over >r r> r@ and or xor invert negate abs min max "
                "mod /mod */ */mod * / + - 1+ 1- 2* 2/ = < > u< 0= 0< 0> <> emit cr type key . .s u. space "
                "spaces exit recurse leave unloop i j immediate literal [ ] ' ['] postpone here base decimal "
                "hex char [char] count fill move erase cells cell+ chars char+ execute evaluate include "
                "included marker forget words bye true false"}};
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeSML(const AttributeMap& m) {
    GenericSpec s;
    s.blockComments = {{"(*", "*)", true}};
    // "#\"" opens an SML character literal, colored as Role::Char rather than as a string.
    s.strings = {{"#\"", "\"", '\\', 0, Role::Char}, {"\"", "\"", '\\'}};
    // "~" is SML's minus sign on literals, so ~1 is read as a number.
    s.numberPrefixes = {"~"};
    // The apostrophe is a word character, so primed names such as x' stay one word.
    s.wordChars = "A-Za-z0-9_'";
    s.words = {{Role::Keyword,
                "abstype and andalso as case datatype do else end eqtype exception fn fun functor handle if in "
                "include infix infixr let local nonfix of op open orelse raise rec sharing sig signature struct "
                "structure then type val where while with withtype"},
               {Role::Keyword2,
                "array bool char exn int list nil option real ref string true false unit "
                "vector word SOME NONE"}};
    return generic(std::move(s), m);
}

namespace {

bool msgHook(ScanContext& c) {
    // The four characters "|><|" together mark a section; anything else falls to the generic
    // scanner.
    if (c.s[c.i] == '|' && c.at(c.i + 1) == '>' && c.at(c.i + 2) == '<' && c.at(c.i + 3) == '|') {
        c.put(c.i, 4, Role::Section);
        c.i += 4;
        return true;
    }
    return false;
}

} // namespace

std::unique_ptr<Syntax> makeMsg(const AttributeMap& m) {
    GenericSpec s;
    s.caseSensitive = false;
    s.blockComments = {{"{", "}"}};
    s.strings = {{"'", "'", 0, DoubledQuote}};
    // "#" and "$" may prefix numbers.
    s.numberPrefixes = {"#", "$"};
    s.words = {{Role::Keyword,
                "beginfunc beginproc chars enclosedby endchars endfunc endkeys endproc endsamplesource "
                "endtokentypes identchars identstart keys samplesource sensitive tokentypes"},
               {Role::Key, "foreground background style"}};
    s.hook = msgHook;
    return generic(std::move(s), m);
}

std::unique_ptr<Syntax> makeGalaxy(const AttributeMap& m) {
    GenericSpec s;
    s.caseSensitive = false;
    s.lineComments = {{";"}};
    // "#" and "@" may start and continue words, so "#end", "#galaxy" and a lone "@" match the
    // keyword list.
    s.wordStart = "A-Za-z_#@";
    s.wordChars = "A-Za-z0-9_#@";
    s.words = {{Role::Keyword, "#end #galaxy @"},
               {Role::Keyword2,
                "battle bombing cargo drive fleets groups incoming planets player players production "
                "routes science sciences ships shields status turn unidentified weapons your"}};
    return generic(std::move(s), m);
}

} // namespace cm::lang
