#pragma once
// The display-free tokenizer interface. A syntax turns one line of UTF-8
// text into tokens, carrying an integer state from line to line (0 at the
// start of a document) for comments, strings and markup that span lines.
#include "platform/highlight/roles.h"
#include "platform/highlight/token.h"

#include <array>
#include <cstddef>
#include <vector>

namespace cm {

// Role -> attribute index of one language, with fallbacks for roles the
// language does not name.
class AttributeMap {
public:
    AttributeMap() { m_attr.fill(0); }
    explicit AttributeMap(const std::vector<Role>& rolesOfAttributes);
    int operator[](Role r) const { return m_attr[static_cast<int>(r)]; }

private:
    std::array<int, kRoleCount> m_attr;
};

class Syntax {
public:
    virtual ~Syntax() = default;
    // Tokenizes one line (without its line end) that starts in `state`;
    // token starts are shifted by `offset`. Returns the state at the end.
    virtual int tokenizeLine(const char* text, int length, int state, TokenList& out, int offset = 0) const = 0;
};

} // namespace cm
