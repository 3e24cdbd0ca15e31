/*
 * Declares the built-in languages as a static table of LanguageDef entries. Each entry has a
 * display name, a component name, a "description|masks" filter, an ordered attribute list and a
 * syntax factory. Attribute lists are built from shared named attributes, either the basic seven
 * or the assembler ten, plus per-language extras. The position of each attribute becomes its index
 * in HighlighterModel and in the role map passed to the factory. languageDefs() builds the table
 * once and returns the same vector, so models may keep references into it.
 */
#include "platform/highlight/language_def.h"
#include "platform/highlight/languages/factories.h"

namespace cm {

// Keeps the attributes' order, so role i belongs to attribute i; changing this order would pair
// colours with the wrong roles.
std::vector<Role> LanguageDef::roles() const {
    std::vector<Role> r;
    for (const auto& a : attributes)
        r.push_back(a.role);
    return r;
}

namespace {

using R = Role;
// Shared attribute definitions; the name is what users see and what attributeIndex matches, while
// the role is what the syntax emits.
const AttributeDef kComment{"Comment", R::Comment};
const AttributeDef kIdent{"Identifier", R::Identifier};
const AttributeDef kNumber{"Number", R::Number};
const AttributeDef kReserved{"Reserved word", R::Keyword};
const AttributeDef kSpace{"Space", R::Space};
const AttributeDef kString{"String", R::String};
const AttributeDef kSymbol{"Symbol", R::Symbol};
const AttributeDef kPreproc{"Preprocessor", R::Preprocessor};
const AttributeDef kChar{"Character", R::Char};
const AttributeDef kVariable{"Variable", R::Variable};
const AttributeDef kLabel{"Label", R::Label};
const AttributeDef kDirective{"Directive", R::Directive};
// Register, Function and Type all share the Keyword2 role and differ only in their shown name.
const AttributeDef kRegister{"Register", R::Keyword2};
const AttributeDef kFunction{"Function", R::Keyword2};
const AttributeDef kType{"Type", R::Keyword2};
const AttributeDef kDoc{"Documentation", R::Documentation};

// Seven common attributes, then any extras in the given order. For example, basic({kChar,
// kPreproc, kType}) gives Character index 7, Preprocessor 8 and Type 9.
std::vector<AttributeDef> basic(std::initializer_list<AttributeDef> extra = {}) {
    std::vector<AttributeDef> v{kComment, kIdent, kNumber, kReserved, kSpace, kString, kSymbol};
    v.insert(v.end(), extra.begin(), extra.end());
    return v;
}

// The assembler set has ten attributes, so an extra such as kPreproc lands at index 10.
std::vector<AttributeDef> assembler(std::initializer_list<AttributeDef> extra = {}) {
    std::vector<AttributeDef> v{kComment,  kDirective, kIdent, kLabel,  kNumber,
                                kRegister, kReserved,  kSpace, kString, kSymbol};
    v.insert(v.end(), extra.begin(), extra.end());
    return v;
}

std::vector<LanguageDef> build() {
    using namespace lang;
    std::vector<LanguageDef> v;
    // Each call appends one entry, so the order of the calls below is the component order seen in
    // models().
    auto add = [&](const char* name, const char* comp, const char* filter, std::vector<AttributeDef> attrs,
                   std::unique_ptr<Syntax> (*make)(const AttributeMap&)) {
        v.push_back(
            {QString::fromUtf8(name), QString::fromUtf8(comp), QString::fromUtf8(filter), std::move(attrs), make});
    };
    // Several entries share extensions (*.asm, *.inc, *.prg, *.cpp, *.h, *.hpp). Which one an
    // extension picks is decided over the sorted name list, not by this order.
    add("68HC11 assembler", "SynHC11Syn1", "68HC11 Assembler files (*.hc11,*.asm,*.asc)|*.HC11;*.ASM;*.ASC",
        assembler(), makeHC11);
    add("ADSP21xx", "SynADSP21xxSyn1", "DSP files (*.dsp,*.inc)|*.DSP;*.INC", assembler({kPreproc}), makeADSP21xx);
    add("AWK Script", "SynAWKSyn1", "AWK Script (*.awk)|*.awk", basic({kFunction, kVariable}), makeAWK);
    add("Baan 4GL", "SynBaanSyn1", "Baan 4GL files (*.cln)|*.cln", basic({kFunction, kPreproc, kVariable}), makeBaan);
    // Written out in full instead of basic() so that Key and Binary fall between Identifier and
    // Number.
    add("Borland Form definition", "SynDfmSyn1", "Delphi/C++ Builder Form Files (*.dfm)|*.dfm",
        {kComment, kIdent, {"Key", R::Keyword}, {"Binary", R::Value}, kNumber, kSpace, kString, kSymbol}, makeDfm);
    add("C++", "SynCppSyn1", "C++ files (*.cpp,*.h,*.hpp)|*.cpp;*.h;*.hpp", basic({kChar, kPreproc, kType}), makeCpp);
    add("CA-Clipper", "SynCACSyn1", "CA-Clipper files (*.prg, *.ch, *.inc)|*.prg;*.ch;*.inc",
        basic({kFunction, kPreproc}), makeClipper);
    add("Cache Object script", "SynCacheSyn1", "Cache files (*.mac,*.inc,*.int)|*.mac;*.inc;*.int",
        basic({kFunction, kLabel, kPreproc, kVariable}), makeCache);
    add("Cascading style sheets", "SynCssSyn1", "Cascading Stylesheets (*.css)|*.css",
        {kComment,
         kIdent,
         kNumber,
         {"Property", R::Key},
         kReserved,
         {"Selector", R::Tag},
         kSpace,
         kString,
         kSymbol,
         {"Value", R::Value},
         {"At-rule", R::Preprocessor}},
        makeCss);
    add("COAS Product Manager report", "SynCPMSyn1", "CPM reports (*.rdf,*.rif,*.rmf,*.rxf)|*.rdf;*.rif;*.rmf;*.rxf",
        basic({kFunction, kVariable}), makeCPM);
    add("CORBA IDL", "SynIdlSyn1", "CORBA IDL files (*.idl)|*.idl", basic({kPreproc, kType}), makeIdl);
    add("Forth", "SynForthSyn1", "Forth files (*.4th, *.fr, *.f, *.fth)|*.4th;*.fr;*.f;*.fth", basic(), makeForth);
    add("Fortran", "SynFortranSyn1", "Fortran Files (*.for)|*.for", basic({kFunction}), makeFortran);
    add("Foxpro", "SynFoxproSyn1", "Foxpro Files (*.prg)|*.prg", basic({kFunction, kPreproc}), makeFoxpro);
    add("Galaxy", "SynGalaxySyn1", "Galaxy files (*.gtv,*.galrep,*.txt)|*.gtv;*.galrep;*.txt", basic({kFunction}),
        makeGalaxy);
    add("Gembase", "SynDmlSyn1", "GEMBASE files (*.dml,*.gem)|*.DML;*.GEM", basic({kFunction, kVariable}), makeGembase);
    // The only entry with an empty filter and a null factory; HighlighterModel treats the null
    // factory as General and builds its syntax from the user's options.
    add("General", "SynGeneralSyn1", "", basic({kPreproc}), nullptr);
    add("H8 assembler", "SynH8Syn1", "H8 Assembler Files (*.SRC)|*.SRC", assembler(), makeH8);
    add("HP48", "SynHP48Syn1", "HP48 files (*.s,*.sou,*.a,*.hp)|*.s;*.sou;*.a;*.hp", assembler(), makeHP48);
    // HTML and PHP get their attribute lists from htmlAttributes, with the flag choosing the PHP
    // variant.
    add("HTML document", "SynHTMLSyn1", "HTML Document (*.htm,*.html)|*.htm;*.html", htmlAttributes(false), makeHtml);
    add("INI file", "SynIniSyn1", "INI Files (*.ini)|*.ini",
        {kComment, {"Key", R::Key}, kNumber, {"Section", R::Section}, kSpace, kString, kSymbol, {"Text", R::Value}},
        makeIni);
    add("Inno Setup script", "SynInnoSyn1", "Inno Setup Script files (*.iss)|*.iss",
        basic({kPreproc, {"Section", R::Section}, {"Parameter", R::Key}, kVariable}), makeInno);
    add("Java", "SynJavaSyn1", "Java files (*.java)|*.java",
        basic({kChar, kDoc, {"Annotation", R::Preprocessor}, kType}), makeJava);
    add("Javascript", "SynJScriptSyn1", "Javascript files (*.js)|*.js", basic({kFunction}), makeJavascript);
    add("KiXtart script", "SynKixSyn1", "Kix Scripts (*.kix)|*.kix", basic({kFunction, kLabel, kVariable}), makeKix);
    add("LEGO Assembler", "SynLASMSyn1", "LASM Files (*.asm)|*.asm", assembler({kPreproc}), makeLasm);
    add("MindScript", "SynMindScriptSyn1", "MindScript files (*.rcx2;*.lsc)|*.rcx2;*.lsc", basic({kFunction}),
        makeMindScript);
    add("Modelica", "SynModelicaSyn1", "Modelica files (*.mo)|*.mo", basic({kType}), makeModelica);
    add("Modula 3", "SynM3Syn1", "Modula-3 files (*.m3)|*.m3", basic({kPreproc, kType}), makeModula3);
    add("MS VBScript", "SynVBScriptSyn1", "VBScript files (*.vbs)|*.vbs", basic({kFunction}), makeVBScript);
    add("MS-DOS batch language", "SynBatSyn1", "MS-DOS Batch Files (*.bat)|*.bat", basic({kLabel, kVariable}),
        makeBatch);
    // Here "Directive" maps to the Preprocessor role, while kDirective in the assembler list uses
    // the Directive role; the same name can carry different roles in different languages.
    add("ObjectPascal", "SynPasSyn1", "Pascal Files (*.pas,*.dpr,*.dpk,*.inc)|*.pas;*.dpr;*.dpk;*.inc",
        basic({{"Assembler", R::Keyword2}, kChar, {"Directive", R::Preprocessor}}), makePascal);
    add("Perl", "SynPerlSyn1", "Perl files (*.pl,*.pm,*.cgi)|*.pl;*.pm;*.cgi",
        basic({kDoc, kFunction, {"Regular expression", R::Regex}, kVariable}), makePerl);
    add("PHP", "SynPHPSyn1", "PHP files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc", htmlAttributes(true),
        makePhp);
    add("Progress", "SynProgressSyn1", "Progress Files (*.w,*.p,*.i)|*.w;*.p;*.i", basic({kPreproc, kType}),
        makeProgress);
    add("Python", "SynPythonSyn1", "Python files (*.py)|*.py", basic({{"Decorator", R::Preprocessor}, kDoc, kFunction}),
        makePython);
    add("Resource Script", "SynRCSyn1", "Resource Script Files (*.rc)|*.rc", basic({kPreproc}), makeRC);
    // "Data type" uses the Directive role, not Keyword2.
    add("SQL", "SynSQLSyn1", "SQL files (*.sql)|*.sql", basic({kFunction, {"Data type", R::Directive}, kVariable}),
        makeSql);
    add("Standard ML", "SynSMLSyn1", "Standard ML Files (*.sml)|*.sml", basic({kChar, kType}), makeSML);
    add("SynGen Msg files", "SynMsgSyn1", "Msg files (*.msg)|*.msg", basic({{"Section", R::Section}, {"Key", R::Key}}),
        makeMsg);
    add("Tcl/Tk", "SynTclTkSyn1", "Tcl/Tk files (*.tcl)|*.tcl", basic({kFunction, kVariable}), makeTcl);
    // Shares the C++ attribute list, and its filter adds *.c to the same masks.
    add("Unreal", "SynUnrealSyn1", "C++ Files (*.c,*.cpp,*.h,*.hpp)|*.c;*.cpp;*.h;*.hpp",
        basic({kChar, kPreproc, kType}), makeUnreal);
    add("Visual Basic", "SynVBSyn1", "Visual Basic files (*.bas)|*.bas", basic({kFunction, kPreproc}), makeVB);
    // The mask is upper case here while other *.asm filters use lower case.
    add("x86 assembly language", "SynAsmSyn1", "x86 Assembly Files (*.asm)|*.ASM", assembler(), makeX86);
    return v;
}

} // namespace

const std::vector<LanguageDef>& languageDefs() {
    // Built on the first call only; later calls return the same vector, so the references held by
    // HighlighterModel stay valid.
    static const std::vector<LanguageDef> defs = build();
    return defs;
}

} // namespace cm
