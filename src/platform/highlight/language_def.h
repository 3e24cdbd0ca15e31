#pragma once
// The built-in languages: names, component names, file filters, named
// attributes and the syntax that tokenizes them.
#include "platform/highlight/generic_syntax.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace cm {

struct AttributeDef {
    const char* name;
    Role role;
};

// Comment styles of the General highlighter (a set of flags).
enum GeneralCommentStyle {
    CommentAnsi = 1, // (* *)
    CommentPas = 2,  // { }
    CommentC = 4,    // /* */ and //
    CommentAsm = 8,  // ;
    CommentBas = 16, // '
};

struct GeneralOptions {
    QStringList keywords;
    int commentStyles = CommentC;
    QString wordCharacters; // identifier characters; empty for letters, digits, "_"
};

struct LanguageDef {
    QString name;      // language name, as shown and as the registry key
    QString component; // component name stored by the template settings
    QString filter;    // "description|masks", may be empty
    std::vector<AttributeDef> attributes;
    std::unique_ptr<Syntax> (*make)(const AttributeMap& map) = nullptr; // null for General
    std::vector<Role> roles() const;
};

// The 44 languages in component order.
const std::vector<LanguageDef>& languageDefs();

std::unique_ptr<Syntax> makeGeneralSyntax(const GeneralOptions& options, const AttributeMap& map);

} // namespace cm
