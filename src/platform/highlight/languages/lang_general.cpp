// The General highlighter: the user's own keywords and comment styles.
#include "platform/highlight/languages/factories.h"

namespace cm {

// Builds a spec from the user's options. Each comment-style bit adds its forms independently, and
// words match without regard to case.
std::unique_ptr<Syntax> makeGeneralSyntax(const GeneralOptions& o, const AttributeMap& map) {
    GenericSpec s;
    s.caseSensitive = false;
    if (o.commentStyles & CommentC) {
        s.lineComments.push_back({"//"});
        s.blockComments.push_back({"/*", "*/"});
    }
    if (o.commentStyles & CommentAnsi)
        s.blockComments.push_back({"(*", "*)"});
    if (o.commentStyles & CommentPas)
        s.blockComments.push_back({"{", "}"});
    if (o.commentStyles & CommentAsm)
        s.lineComments.push_back({";"});
    if (o.commentStyles & CommentBas)
        s.lineComments.push_back({"'"});
    s.strings.push_back({"\"", "\"", 0, DoubledQuote});
    // When Basic apostrophe comments are on, single quotes do not open strings.
    if (!(o.commentStyles & CommentBas))
        s.strings.push_back({"'", "'", 0, DoubledQuote});
    if (!o.wordCharacters.isEmpty()) {
        std::string chars;
        // Only printable ASCII from 33 to 126 is kept. For example, "a-b" becomes "ab" here and
        // "ab-" after the dash is appended.
        for (QChar c : o.wordCharacters)
            if (c.unicode() > 32 && c.unicode() < 127 && c != u'-')
                chars += char(c.unicode());
        if (o.wordCharacters.contains(u'-'))
            chars += '-'; // a literal dash goes last, not as a range
        s.wordChars = chars;
        // The same set serves as word start, so any listed character, digits included, can begin a
        // word.
        s.wordStart = chars;
    }
    std::string words;
    // Keywords are joined into one space-separated list with a trailing space.
    for (const QString& k : o.keywords)
        words += k.toUtf8().toStdString() + ' ';
    s.words = {{Role::Keyword, words}};
    return std::make_unique<GenericSyntax>(std::move(s), map);
}

} // namespace cm
