/*
 * Resolves each Role to one language's attribute index by following fallback chains until a role
 * that the language names is found. If nothing matches, the role maps to attribute 0.
 */
#include "platform/highlight/syntax.h"

#include <cstddef>

namespace cm {

// Every chain ends at Identifier, which falls back to itself through the default case. For
// example, Directive goes to Preprocessor, then Keyword, then Identifier.
Role fallbackRole(Role r) {
    switch (r) {
    case Role::Keyword2:
        return Role::Keyword;
    case Role::Char:
        return Role::String;
    case Role::Regex:
        return Role::String;
    case Role::Documentation:
        return Role::Comment;
    case Role::Directive:
        return Role::Preprocessor;
    case Role::Preprocessor:
        return Role::Keyword;
    case Role::Tag:
        return Role::Keyword;
    case Role::Section:
        return Role::Keyword;
    case Role::Key:
        return Role::Identifier;
    case Role::Value:
        return Role::String;
    case Role::Entity:
        return Role::Symbol;
    case Role::TagAttribute:
        return Role::Identifier;
    case Role::Variable:
        return Role::Identifier;
    case Role::Label:
        return Role::Identifier;
    case Role::Text:
        return Role::Identifier;
    case Role::Space:
        return Role::Identifier;
    default:
        return Role::Identifier;
    }
}

AttributeMap::AttributeMap(const std::vector<Role>& rolesOfAttributes) {
    for (int r = 0; r < kRoleCount; ++r) {
        Role role = static_cast<Role>(r);
        int found = -1;
        // The first attribute with a matching role wins. Example: with attributes [Space, Comment,
        // Keyword], Directive finds no match, then Preprocessor finds none, then Keyword is found
        // at index 2.
        for (int hops = 0; hops < 8 && found < 0; ++hops) {
            for (std::size_t a = 0; a < rolesOfAttributes.size(); ++a)
                if (rolesOfAttributes[a] == role) {
                    found = int(a);
                    break;
                }
            // Identifier's fallback is itself, so searching further would find nothing new.
            if (role == Role::Identifier)
                break;
            role = fallbackRole(role);
        }
        // A role whose whole chain is missing, Identifier included, maps to attribute 0.
        m_attr[std::size_t(r)] = found < 0 ? 0 : found;
    }
}

} // namespace cm
