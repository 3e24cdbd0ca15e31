#pragma once
// The rules of one ignore file in the .gitignore form: one pattern a line,
// "#" comments, "!" to take a path back, a trailing "/" for folders only, a
// "/" at the start or inside to tie the pattern to the file's own folder
// (otherwise it matches a name at any depth), "*", "?", "[...]" and "**".
#include <QByteArray>
#include <QList>

#include <optional>
#include <vector>

namespace cm {

class IgnoreFile {
public:
    IgnoreFile() = default;
    explicit IgnoreFile(const QByteArray& content);

    bool isEmpty() const { return m_rules.empty(); }
    // relPath: the entry's path below the file's folder ("a/b.txt"), name its
    // last part. True: ignored; false: taken back by a "!" rule; nullopt: no
    // rule speaks of it (the last rule that matches decides).
    std::optional<bool> decide(const QByteArray& relPath, const QByteArray& name, bool isDir) const;

private:
    struct Rule {
        QByteArray glob;
        bool negate = false;
        bool dirOnly = false;
        bool anchored = false;
    };
    std::vector<Rule> m_rules;
};

// Glob match where "*" and "?" stop at "/", "**/" spans folders, a trailing
// "/**" spans everything below, "[...]" is a class ("!" or "^" negates) and
// a backslash takes the next character as it is.
bool ignoreGlobMatch(const char* pattern, qsizetype patternSize, const char* text, qsizetype textSize);

} // namespace cm
