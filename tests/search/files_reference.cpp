/*
 * Searches and replaces in a whole byte buffer the slow, direct way. A file whose head holds a NUL
 * is dropped unless classifyFileHead calls it text or UTF; the rest is decoded to UTF-8 by
 * decodeText, cut into lines at every break style by splitLines, and each position of each line is
 * tested by matchesIn, through plainMatchAt or QRegularExpression::globalMatch. referenceFind
 * counts overlapping matches per line; referenceReplace takes non-overlapping ones, expands
 * backslash groups in regex mode, rejoins the lines with their own breaks and re-encodes to the
 * encoding detected on decoding.
 */
#include "files_reference.h"

#include "platform/documents/file_kind.h"
#include "platform/editor/search_engine.h"
#include "platform/text/text_codec.h"

#include <QRegularExpression>

#include <cstring>

namespace cm::test {
namespace {

// Keeping each line's own break lets a rebuild restore the original break bytes exactly.
struct Line {
    QString text;
    QByteArray brk; // the break after it, as in the text
};

// A CR directly followed by LF is one break; any other CR or LF ends a line alone. Example:
// "a\r\r\nb" gives "a" with "\r", "" with "\r\n", then "b" with an empty break. A final break adds
// no empty last line, and empty input gives no lines.
std::vector<Line> splitLines(const QByteArray& utf8) {
    std::vector<Line> lines;
    qsizetype start = 0;
    const qsizetype n = utf8.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && utf8[end] != '\n' && utf8[end] != '\r')
            ++end;
        qsizetype next = end;
        if (end < n)
            next = utf8[end] == '\r' && end + 1 < n && utf8[end + 1] == '\n' ? end + 2 : end + 1;
        lines.push_back({QString::fromUtf8(utf8.mid(start, end - start)), utf8.mid(end, next - end)});
        start = next;
    }
    return lines;
}

// Joins a surrogate pair starting at i into one code point; a lone surrogate comes back as its own
// unit.
char32_t codePointAt(const QString& s, qsizetype i) {
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(s[i], s[i + 1]);
    return s[i].unicode();
}

// Reads the code point ending just before i, so i must be at least 1; a pair ending there is
// joined.
char32_t codePointBefore(const QString& s, qsizetype i) {
    if (s[i - 1].isLowSurrogate() && i >= 2 && s[i - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(s[i - 2], s[i - 1]);
    return s[i - 1].unicode();
}

// A match is whole when it touches the line start or follows a non-word code point, and touches
// the line end or precedes one, with word characters decided by isSearchWordChar as the engine's
// rule.
bool wordBounded(const QString& s, qsizetype start, qsizetype end) {
    return (start == 0 || !isSearchWordChar(codePointBefore(s, start))) &&
           (end >= s.size() || !isSearchWordChar(codePointAt(s, end)));
}

bool isAscii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Folds only A–Z, so '@' and '[', which differ from letters by one bit, never compare equal to
// them.
QChar asciiLower(QChar c) {
    return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c;
}

// Length in UTF-16 units of a plain match at i, or -1.
qsizetype plainMatchAt(const QString& s, qsizetype i, const FilesSearchOptions& o) {
    const QString& p = o.text;
    // Rejects a start that would run past the line and a start on the second unit of a surrogate
    // pair.
    if (i + p.size() > s.size() || (s[i].isLowSurrogate() && i > 0 && s[i - 1].isHighSurrogate()))
        return -1;
    const QStringView part = QStringView(s).mid(i, p.size());
    bool equal;
    if (o.matchCase) {
        equal = part == p;
    } else if (isAscii(p)) {
        equal = true;
        for (qsizetype k = 0; k < p.size() && equal; ++k)
            equal = asciiLower(part[k]) == asciiLower(p[k]);
    } else {
        equal = part.compare(p, Qt::CaseInsensitive) == 0;
    }
    return equal && (!o.wholeWords || wordBounded(s, i, i + p.size())) ? p.size() : -1;
}

// re keeps the regex match for group expansion; plain matches leave it empty.
struct Match {
    qsizetype start, end;
    QRegularExpressionMatch re;
};

// Every occurrence in a line, overlapping (find) or not (replace).
QRegularExpression compiled(const FilesSearchOptions& o) {
    // Only case is passed as an option; whole-word bounds are applied later in matchesIn, and
    // inline flags such as (?i) in the pattern still apply.
    QRegularExpression re(
        o.text, o.matchCase ? QRegularExpression::NoPatternOption : QRegularExpression::CaseInsensitiveOption);
    re.optimize();
    return re;
}

std::vector<Match> matchesIn(const QString& s, const FilesSearchOptions& o, const QRegularExpression& re,
                             bool overlapping) {
    std::vector<Match> out;
    // Zero-length regex matches are skipped, not counted, and globalMatch never overlaps, so
    // overlapping only matters for plain text.
    if (o.regex) {
        for (auto it = re.globalMatch(s); it.hasNext();) {
            const auto m = it.next();
            if (m.capturedLength() > 0 && (!o.wholeWords || wordBounded(s, m.capturedStart(), m.capturedEnd())))
                out.push_back({m.capturedStart(), m.capturedEnd(), m});
        }
        return out;
    }
    for (qsizetype i = 0; i < s.size();) {
        const qsizetype len = plainMatchAt(s, i, o);
        if (len > 0)
            out.push_back({i, i + len, {}});
        // Find moves one unit after a hit, so "aa" in "aaa" counts twice; replace jumps past the
        // hit, giving one.
        i += len > 0 && !overlapping ? len : 1;
    }
    return out;
}

// Empty text and an invalid pattern find nothing; a plain text holding a line break can never
// match within one line, so it is refused too.
bool canSearch(const FilesSearchOptions& o) {
    if (o.text.isEmpty())
        return false;
    if (o.regex)
        return QRegularExpression(o.text).isValid();
    return !o.text.contains(u'\n') && !o.text.contains(u'\r');
}

// \0 to \9 insert that group, empty if it did not take part; "\\" gives one backslash; any other
// backslash, or a trailing one, is copied as is. Example: "<\0|\1>" on a match "cat" without
// groups gives "<cat|>".
QString expand(const QString& replace, const QRegularExpressionMatch& m) {
    QString out;
    for (qsizetype i = 0; i < replace.size(); ++i) {
        if (replace[i] == u'\\' && i + 1 < replace.size()) {
            const QChar n = replace[i + 1];
            if (n >= u'0' && n <= u'9') {
                out += m.captured(n.unicode() - u'0');
                ++i;
                continue;
            }
            if (n == u'\\') {
                out += u'\\';
                ++i;
                continue;
            }
        }
        out += replace[i];
    }
    return out;
}

} // namespace

std::optional<FileHits> referenceFind(const QByteArray& bytes, const FilesSearchOptions& options) {
    // Only a head containing a NUL is classified; a NUL-free head counts as text. UTF-16 is
    // accepted because its ASCII characters carry NUL bytes.
    const QByteArray head = bytes.left(kFileKindWindow);
    if (head.contains('\0')) {
        const FileKind kind = classifyFileHead(head);
        if (kind != FileKind::Text && kind != FileKind::Utf8 && kind != FileKind::Utf16)
            return std::nullopt;
    }
    FileHits hits;
    // Unsearchable options give an empty result rather than nullopt, so a readable file still
    // reports no hits.
    if (!canSearch(options))
        return hits;
    TextFormat format;
    const std::vector<Line> lines = splitLines(decodeText(bytes, &format));
    const QRegularExpression re = compiled(options);
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t n = matchesIn(lines[i].text, options, re, true).size();
        if (n) {
            // Indexes are zero-based over all lines, empty ones included.
            hits.lines.push_back({qint64(i), n, lines[i].text});
            hits.occurrences += n;
        }
    }
    return hits;
}

std::optional<FileReplacement> referenceReplace(const QByteArray& bytes, const FilesSearchOptions& options) {
    // Unlike referenceFind, every head is classified, NUL or not.
    const FileKind kind = classifyFileHead(bytes.left(kFileKindWindow));
    if (kind != FileKind::Text && kind != FileKind::Utf8 && kind != FileKind::Utf16)
        return std::nullopt;
    FileReplacement result;
    if (!canSearch(options))
        return result;
    TextFormat format;
    std::vector<Line> lines = splitLines(decodeText(bytes, &format));
    QByteArray utf8;
    const QRegularExpression re = compiled(options);
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString& s = lines[i].text;
        const std::vector<Match> found = matchesIn(s, options, re, false);
        QString out;
        qsizetype copied = 0;
        for (const Match& m : found) {
            out += QStringView(s).mid(copied, m.start - copied);
            out += options.regex ? expand(options.replaceText, m.re) : options.replaceText;
            copied = m.end;
        }
        out += QStringView(s).mid(copied);
        if (!found.empty()) {
            result.lines.push_back({qint64(i), found.size(), out});
            result.replacements += found.size();
        }
        // Every line, changed or not, is added with its own break, so untouched lines survive byte
        // for byte after re-encoding.
        utf8 += out.toUtf8() + lines[i].brk;
    }
    // encodable and newBytes are set only when something changed; the decoded encoding decides
    // re-encoding, so an ANSI file stays ANSI or is marked not encodable.
    if (!result.lines.empty())
        result.encodable = encodeText(utf8, format.encoding, &result.newBytes);
    return result;
}

} // namespace cm::test
