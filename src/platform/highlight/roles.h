#pragma once
// Token roles: what a piece of text is, independent of any language. Each
// language maps roles to its own named attributes; presets colour by role,
// so one preset number means the same scheme in every language.
#include <cstdint>

namespace cm {

enum class Role : uint8_t {
    Space,
    Comment,
    Identifier,
    Keyword,  // reserved words
    Keyword2, // secondary word list: types, built-ins, registers
    Number,
    String,
    Char,
    Symbol,
    Preprocessor, // preprocessor lines, compiler directives
    Variable,
    Label,
    Directive,     // assembler directives, pragmas
    Tag,           // markup tag names, CSS selectors
    TagAttribute,  // markup attribute names
    Value,         // markup attribute values, CSS values, INI values
    Entity,        // character references and escapes
    Section,       // INI sections
    Key,           // INI keys, CSS properties
    Text,          // markup text
    Documentation, // doc comments, embedded documentation
    Regex,
    Count
};

constexpr int kRoleCount = static_cast<int>(Role::Count);

// The role used when a language has no attribute of the given role.
Role fallbackRole(Role r);

} // namespace cm
