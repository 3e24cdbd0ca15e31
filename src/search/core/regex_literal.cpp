/*
 * Finds the required literal in one left-to-right pass: Scanner appends plain characters to a
 * current run, and whenever something that is not one fixed character intervenes it closes the
 * run, keeping it if it is the longest so far. Groups and bracket classes are skipped whole,
 * quantifiers trim or close the run, and any construct the scanner cannot vouch for makes the
 * whole pass give up, which requiredLiteral turns into an empty result.
 */
#include "search/core/regex_literal.h"

#include <optional>

namespace cm {

namespace {

class Scanner {
public:
    Scanner(const QString& p, bool caseless) : m_p(p), m_caseless(caseless) {}

    // Example, case kept: "foo\.bar+baz" builds "foo.bar", the "+" keeps its "r" once and closes
    // the run, then "baz" is only three long, so "foo.bar" is returned; an empty optional means
    // the pattern was refused.
    std::optional<QByteArray> run() {
        while (m_i < m_p.size()) {
            const QChar c = m_p[m_i];
            if (c == u'\\') {
                if (!escape())
                    return std::nullopt;
            } else if (c == u'(') {
                if (!skipGroup())
                    return std::nullopt;
                endRun();
            } else if (c == u'[') {
                if (!skipClass())
                    return std::nullopt;
                endRun();
            } else if (c == u'|' || c == u')') {
                // A top-level "|" means no single branch is required, and a ")" here has no "("
                // because groups are consumed whole.
                return std::nullopt;
            } else if (c == u'.' || c == u'^' || c == u'$') {
                ++m_i;
                endRun();
            } else if (c == u'*' || c == u'?' || c == u'+' || c == u'{') {
                if (!quantifier())
                    return std::nullopt;
            } else {
                ++m_i;
                literal(c);
            }
        }
        endRun();
        return m_best;
    }

private:
    void literal(QChar c) {
        const char16_t u = c.unicode();
        // Caseless, "Mask" gives the run "ma": "M" folds to "m", and the "s" and "k" each close
        // the run.
        const char16_t lower = u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
        // Caseless "k" and "s" also match the Kelvin sign and the long s.
        if (u < 0x20 || u >= 0x7F || (m_caseless && (lower == u'k' || lower == u's'))) {
            endRun();
            return;
        }
        m_run += char(m_caseless ? lower : u);
        m_lastLiteral = true;
    }

    void endRun() {
        // Only a strictly longer run replaces the best, so of equal runs the first wins; the flag
        // reset keeps quantifier() from chopping a character of a closed run.
        if (m_run.size() > m_best.size())
            m_best = m_run;
        m_run.clear();
        m_lastLiteral = false;
    }

    bool escape() {
        if (m_i + 1 >= m_p.size())
            return false;
        const QChar d = m_p[m_i + 1];
        m_i += 2;
        if (d.unicode() < 0x80 && !d.isLetterOrNumber()) {
            literal(d);
            return true;
        }
        // Escapes without arguments: classes, assertions, control characters.
        static const QString simple = QStringLiteral("dDwWsSbBhHvVRXAzZGKnrtfea");
        // Any other escape, such as a back reference, \x or \Q, is not understood, so the scan
        // gives up.
        if (!simple.contains(d))
            return false;
        endRun();
        return true;
    }

    // (...), (?:...), look-arounds and atomic groups: skipped whole; a group
    // may be optional or an alternative, so nothing inside is required.
    bool skipGroup() {
        // After "(?" only non-capturing, look-around and atomic forms pass; inline options such as
        // "(?i)" could change how later text matches.
        if (m_i + 1 < m_p.size() && m_p[m_i + 1] == u'?') {
            const QStringView rest = QStringView(m_p).mid(m_i + 2);
            if (!(rest.startsWith(u':') || rest.startsWith(u'=') || rest.startsWith(u'!') || rest.startsWith(u"<=") ||
                  rest.startsWith(u"<!") || rest.startsWith(u'>')))
                return false;
        } else if (m_i + 1 < m_p.size() && m_p[m_i + 1] == u'*') {
            return false; // verbs such as (*CR)
        }
        // Depth counts from the "(" itself, so the loop stops right after its matching ")";
        // escaped pairs and whole classes are stepped over so their parentheses are not counted.
        int depth = 0;
        while (m_i < m_p.size()) {
            const QChar c = m_p[m_i];
            if (c == u'\\') {
                // \Q...\E may hold bare parentheses the count cannot see.
                if (m_i + 1 < m_p.size() && m_p[m_i + 1] == u'Q')
                    return false;
                m_i += 2;
            } else if (c == u'[') {
                if (!skipClass())
                    return false;
            } else {
                ++m_i;
                if (c == u'(')
                    ++depth;
                else if (c == u')' && --depth == 0)
                    break;
            }
        }
        if (depth != 0)
            return false;
        skipQuantifier();
        return true;
    }

    bool skipClass() {
        ++m_i; // '['
        if (m_i < m_p.size() && m_p[m_i] == u'^')
            ++m_i;
        // A "]" right after "[" or "[^" is a member, not the end: "[]a]" is one class.
        if (m_i < m_p.size() && m_p[m_i] == u']')
            ++m_i;
        while (m_i < m_p.size()) {
            const QChar c = m_p[m_i];
            if (c == u'\\') {
                if (m_i + 1 < m_p.size() && m_p[m_i + 1] == u'Q')
                    return false;
                m_i += 2;
            } else if (c == u'[' && m_i + 1 < m_p.size() && m_p[m_i + 1] == u':') {
                // A POSIX class such as "[:alpha:]" holds a "]" that must not close the outer
                // class.
                const qsizetype close = m_p.indexOf(QStringLiteral(":]"), m_i + 2);
                if (close < 0)
                    return false;
                m_i = close + 2;
            } else {
                ++m_i;
                if (c == u']')
                    return true;
            }
        }
        return false;
    }

    // A quantifier after a group or class: nothing to undo, only skipped.
    void skipQuantifier() {
        const qsizetype at = m_i;
        if (m_i < m_p.size() && m_p[m_i] == u'{') {
            int minimum = 0;
            if (!counted(&minimum)) {
                // Not a counted repeat: the "{" is left for run(), whose quantifier() then refuses
                // it.
                m_i = at;
                return;
            }
        } else if (m_i < m_p.size() && (m_p[m_i] == u'*' || m_p[m_i] == u'?' || m_p[m_i] == u'+')) {
            ++m_i;
        } else {
            return;
        }
        if (m_i < m_p.size() && (m_p[m_i] == u'?' || m_p[m_i] == u'+'))
            ++m_i;
    }

    // {n}, {n,} or {n,m}; false (nothing consumed) for anything else.
    bool counted(int* minimum) {
        qsizetype j = m_i + 1;
        int n = 0, digits = 0;
        for (; j < m_p.size() && m_p[j].isDigit() && m_p[j].unicode() < 0x80; ++j, ++digits)
            n = qMin(n * 10 + (m_p[j].unicode() - u'0'), 100000);
        if (!digits)
            return false;
        if (j < m_p.size() && m_p[j] == u',') {
            ++j;
            while (j < m_p.size() && m_p[j].isDigit() && m_p[j].unicode() < 0x80)
                ++j;
        }
        if (j >= m_p.size() || m_p[j] != u'}')
            return false;
        m_i = j + 1;
        *minimum = n;
        return true;
    }

    // After a literal character: "?", "*" and "{0,...}" make it optional, so
    // it leaves the run; "+" and "{n,...}" keep it once, and the run ends.
    bool quantifier() {
        const QChar c = m_p[m_i];
        int minimum = 1;
        if (c == u'{') {
            if (!counted(&minimum))
                return false; // a literal "{": left to the expression
        } else {
            ++m_i;
            minimum = c == u'+' ? 1 : 0;
        }
        if (m_i < m_p.size() && (m_p[m_i] == u'?' || m_p[m_i] == u'+'))
            ++m_i;
        // Example: "ab?c" has the run "ab" when "?" arrives; the "b" is chopped, "a" closes, then
        // "c" starts a new run. After a class escape, as in "\d*", the flag is false and nothing
        // is chopped.
        if (minimum == 0 && m_lastLiteral)
            m_run.chop(1);
        endRun();
        return true;
    }

    const QString& m_p;
    bool m_caseless;
    qsizetype m_i = 0;
    QByteArray m_run, m_best;
    bool m_lastLiteral = false;
};

} // namespace

QByteArray requiredLiteral(const QString& pattern, bool caseless) {
    return Scanner(pattern, caseless).run().value_or(QByteArray());
}

} // namespace cm
