#pragma once
// Syntax factories of the built-in languages, one per language, grouped by
// family in the files of this folder.
#include "platform/highlight/language_def.h"

namespace cm::lang {

using Make = std::unique_ptr<Syntax>(const AttributeMap& map);

inline std::unique_ptr<Syntax> generic(GenericSpec definition, const AttributeMap& map) {
    return std::make_unique<GenericSyntax>(std::move(definition), map);
}

// Forms shared by several languages.
GenericSpec cFamily();             // // and /* */ comments, "..." and '...' with \ escapes
bool atWordHook(ScanContext& ctx); // "@word" as a preprocessor token (annotations, decorators)
bool regexHook(ScanContext& ctx);  // "/.../" where an operand may start
std::vector<AttributeDef> htmlAttributes(bool php);
// Pieces that HTML embeds.
GenericSpec javascriptSpec();
GenericSpec cssSpec();
GenericSpec phpSpec();

Make makeHC11, makeADSP21xx, makeAWK, makeBaan, makeDfm, makeCpp, makeClipper, makeCache, makeCss, makeCPM, makeIdl,
    makeForth, makeFortran, makeFoxpro, makeGalaxy, makeGembase, makeH8, makeHP48, makeHtml, makeIni, makeInno,
    makeJava, makeJavascript, makeKix, makeLasm, makeMindScript, makeModelica, makeModula3, makeVBScript, makeBatch,
    makePascal, makePerl, makePhp, makeProgress, makePython, makeRC, makeSql, makeSML, makeMsg, makeTcl, makeUnreal,
    makeVB, makeX86;

} // namespace cm::lang
