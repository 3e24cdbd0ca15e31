#pragma once
// The regular-expression side of the search engine (PCRE2 syntax through
// QRegularExpression): the same scope, direction, whole-word, prompt and
// one-edit replace-all rules as plain searching, line by line.
#include "platform/editor/search_engine.h"

class QRegularExpressionMatch;

namespace cm {

// The compiler's message for a pattern that does not compile, with the
// offset of the fault; empty when it compiles.
QString regexPatternError(const QString& pattern);

// The replacement of one match: \0 to \9 give the groups (empty when a group
// took no part), \\ a backslash; anything else is literal.
QString expandRegexReplacement(const QString& replace, const QRegularExpressionMatch& match);

int regexSearchReplace(SearchDocument& doc, const QString& pattern, const QString& replace, SearchOptions options,
                       const ReplacePrompt& prompt);

} // namespace cm
