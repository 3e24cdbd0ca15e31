/*
 * Parses ignore files in the .gitignore form and matches paths against their rules. The
 * constructor turns each line into a Rule, stripping its "!" and trailing "/" into flags and
 * noting whether it is anchored; decide tries the rules from last to first so the last matching
 * one wins, matching anchored rules against the relative path and the others against the name
 * alone. wild is a recursive byte matcher, and matchClass reads bracket classes for it.
 */
#include "search/core/ignore_rules.h"

#include <cstring>

namespace cm {

namespace {

// A "[...]" class at p (after the "["); advances p past the "]".
// nullopt when the class never closes (then "[" is an ordinary character).
std::optional<bool> matchClass(const char*& p, const char* pe, unsigned char c) {
    const char* q = p;
    bool negate = false;
    if (q < pe && (*q == '!' || *q == '^')) {
        negate = true;
        ++q;
    }
    bool found = false;
    bool first = true;
    // A "]" as the first member is taken literally, so "[]a]" holds "]" and "a".
    while (q < pe && (*q != ']' || first)) {
        first = false;
        unsigned char lo = static_cast<unsigned char>(*q);
        if (lo == '\\' && q + 1 < pe)
            lo = static_cast<unsigned char>(*++q);
        ++q;
        unsigned char hi = lo;
        // A "-" before "]" is literal: in "[a-]" the class holds "a" and "-".
        if (q + 1 < pe && *q == '-' && q[1] != ']') {
            hi = static_cast<unsigned char>(q[1]);
            if (hi == '\\' && q + 2 < pe) {
                hi = static_cast<unsigned char>(q[2]);
                ++q;
            }
            q += 2;
        }
        // Bytes are compared by unsigned value, with case.
        if (c >= lo && c <= hi)
            found = true;
    }
    // Running off the pattern means the class never closed.
    if (q >= pe)
        return std::nullopt;
    p = q + 1;
    return found != negate;
}

bool wild(const char* p, const char* pe, const char* s, const char* se) {
    while (p < pe) {
        const char c = *p;
        if (c == '*') {
            if (p + 1 < pe && p[1] == '*') {
                p += 2;
                if (p < pe && *p == '/') {
                    ++p; // "**/": none or any number of folders
                    for (const char* t = s;;) {
                        if (wild(p, pe, t, se))
                            return true;
                        t = static_cast<const char*>(std::memchr(t, '/', size_t(se - t)));
                        if (!t)
                            return false;
                        ++t;
                    }
                }
                for (const char* t = s; t <= se; ++t)
                    if (wild(p, pe, t, se))
                        return true;
                return false;
            }
            ++p;
            // A single "*" takes zero, one, two… bytes, giving up at the first "/" or the end of
            // the text.
            for (const char* t = s;; ++t) {
                if (wild(p, pe, t, se))
                    return true;
                if (t == se || *t == '/')
                    return false;
            }
        }
        // Every other token needs one byte of text.
        if (s == se)
            return false;
        if (c == '?') {
            if (*s == '/')
                return false;
            ++p;
            ++s;
            continue;
        }
        if (c == '[') {
            const char* q = p + 1;
            // A class that misses, or that would match "/", fails; one that never closes falls
            // through and "[" is compared as itself.
            if (const std::optional<bool> in = matchClass(q, pe, static_cast<unsigned char>(*s))) {
                if (!*in || *s == '/')
                    return false;
                p = q;
                ++s;
                continue;
            }
        }
        char want = c;
        // A backslash takes the next byte literally; a lone trailing backslash matches itself.
        if (c == '\\' && p + 1 < pe)
            want = *++p;
        if (want != *s)
            return false;
        ++p;
        ++s;
    }
    // The match holds only when the text is used up as well.
    return s == se;
}

} // namespace

bool ignoreGlobMatch(const char* pattern, qsizetype patternSize, const char* text, qsizetype textSize) {
    return wild(pattern, pattern + patternSize, text, text + textSize);
}

IgnoreFile::IgnoreFile(const QByteArray& content) {
    for (QByteArray line : content.split('\n')) {
        // Lines ending in CR LF read the same as those ending in LF.
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Trailing spaces go, unless a backslash keeps the last one.
        while (line.endsWith(' ') && !line.endsWith("\\ "))
            line.chop(1);
        Rule rule;
        // The flags are stripped in this order: "!/x/" becomes a negated, folder-only rule on "x"
        // anchored to this folder.
        if (line.startsWith('!')) {
            rule.negate = true;
            line.remove(0, 1);
        }
        if (line.endsWith('/')) {
            rule.dirOnly = true;
            line.chop(1);
        }
        // Decided before the leading "/" goes and after the trailing "/" went, so "/foo" is
        // anchored while "foo/" still matches a folder named foo at any depth.
        rule.anchored = line.contains('/');
        if (line.startsWith('/'))
            line.remove(0, 1);
        // Lines such as "/" or "!" that leave no pattern are dropped.
        if (line.isEmpty())
            continue;
        rule.glob = line;
        m_rules.push_back(std::move(rule));
    }
}

std::optional<bool> IgnoreFile::decide(const QByteArray& relPath, const QByteArray& name, bool isDir) const {
    // Read from the last rule back, so a later "!" rule overrides an earlier pattern and the
    // reverse.
    for (auto it = m_rules.rbegin(); it != m_rules.rend(); ++it) {
        if (it->dirOnly && !isDir)
            continue;
        const QByteArray& target = it->anchored ? relPath : name;
        if (ignoreGlobMatch(it->glob.constData(), it->glob.size(), target.constData(), target.size()))
            return !it->negate;
    }
    return std::nullopt;
}

} // namespace cm
