/*
 * Runs regular-expression search and replace over the UTF-8 document one line at a time. Each line
 * is decoded into a QString together with the byte offset of every UTF-16 unit, matched with
 * QRegularExpression, and the hits are mapped back to byte positions. RegexRun supplies
 * SearchRun's next and replaceRest, and regexSearchReplace compiles the pattern and starts the run
 * with go(). Because each line is matched alone, a match never spans a line break.
 */
#include "platform/editor/regex_search.h"

#include "platform/editor/search_run.h"

#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace cm {

namespace {

bool isBreak(char c) {
    // LF and CR are both breaks; callers step over CRLF as one.
    return c == '\n' || c == '\r';
}

// One line decoded for the regex, with the byte offset of every UTF-16 unit,
// so matches map back to document positions exactly (malformed bytes become
// one U+FFFD each).
struct LineText {
    QString text;
    // offsets[u] is the byte offset within the line of unit u. The last entry is the line's byte
    // length, so a match ending at the line end maps too. Both halves of a surrogate pair get the
    // lead byte's offset.
    std::vector<qint64> offsets; // text.size() + 1 entries; empty: pure ASCII
    qint64 start = 0;

    // For example, "éx" (bytes C3 A9 78) has offsets [0, 2, 3], so unit 1 maps to start + 2.
    qint64 bytePos(qsizetype unit) const { return start + (offsets.empty() ? unit : offsets[size_t(unit)]); }
    // The first unit at or after a document position.
    qsizetype unitAt(qint64 pos) const {
        if (offsets.empty())
            return qsizetype(pos - start);
        // A position inside a multibyte character maps to the unit of the next character.
        // lower_bound lands on the high surrogate of a pair, never its low half.
        return qsizetype(std::lower_bound(offsets.begin(), offsets.end(), pos - start) - offsets.begin());
    }
};

LineText decodeLine(const char* data, qint64 len, qint64 start) {
    LineText line;
    line.start = start;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    // In pure ASCII, Latin-1 decoding is exact and units equal bytes, so no offset table is
    // needed.
    if (std::all_of(bytes, bytes + len, [](unsigned char b) { return b < 0x80; })) {
        line.text = QString::fromLatin1(data, qsizetype(len));
        return line;
    }
    line.text.reserve(qsizetype(len));
    line.offsets.reserve(size_t(len) + 1);
    for (qint64 i = 0; i < len;) {
        const unsigned char b0 = bytes[i];
        // n counts the continuation bytes. 0x80–0xC1 (stray continuation bytes or overlong
        // two-byte leads) give -1.
        int n = b0 < 0x80 ? 0 : b0 >= 0xF0 && b0 < 0xF5 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC2 && b0 < 0xE0 ? 1 : -1;
        // Bytes 0xF5 and above would otherwise fall into the three-byte branch.
        if (b0 >= 0xF5)
            n = -1;
        // 0x3F >> n keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for two-, three- or
        // four-byte forms.
        char32_t ch = n <= 0 ? b0 : char32_t(b0 & (0x3F >> n));
        for (int k = 1; k <= n; ++k) {
            // A sequence cut short by the line end or by a non-continuation byte is malformed.
            if (i + k >= len || (bytes[i + k] & 0xC0) != 0x80) {
                n = -1;
                break;
            }
            ch = (ch << 6) | (bytes[i + k] & 0x3F);
        }
        // Two-byte overlongs are already excluded by the 0xC2 minimum. Three-byte forms must reach
        // 0x800, and four-byte forms must fall within 0x10000–0x10FFFF.
        const bool overlong = (n == 2 && ch < 0x800) || (n == 3 && (ch < 0x10000 || ch > 0x10FFFF));
        if (n < 0 || overlong || (ch >= 0xD800 && ch <= 0xDFFF)) {
            ch = 0xFFFD;
            // Only the lead byte is replaced, so the next byte is examined again as a possible
            // start.
            n = 0;
        }
        if (ch > 0xFFFF) {
            line.text.append(QChar::highSurrogate(ch));
            line.text.append(QChar::lowSurrogate(ch));
            line.offsets.push_back(i);
            line.offsets.push_back(i);
        } else {
            line.text.append(QChar(char16_t(ch)));
            line.offsets.push_back(i);
        }
        i += n + 1;
    }
    // Sentinel entry: the end of the line.
    line.offsets.push_back(len);
    return line;
}

char32_t codePointBefore(const QString& s, qsizetype unit) {
    // 0 stands for "no character". isSearchWordChar rejects it, so line edges count as word
    // boundaries.
    if (unit <= 0)
        return 0;
    const QChar c = s.at(unit - 1);
    if (c.isLowSurrogate() && unit >= 2 && s.at(unit - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(s.at(unit - 2), c);
    return c.unicode();
}

char32_t codePointAt(const QString& s, qsizetype unit) {
    // Past the end yields 0, like the start of the line in codePointBefore. An unpaired surrogate
    // is returned as its own unit value.
    if (unit >= s.size())
        return 0;
    const QChar c = s.at(unit);
    if (c.isHighSurrogate() && unit + 1 < s.size() && s.at(unit + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, s.at(unit + 1));
    return c.unicode();
}

class RegexRun : public SearchRun {
public:
    RegexRun(SearchDocument& doc, const QRegularExpression& re, const QString& pattern, const QString& replace,
             SearchOptions options, const ReplacePrompt& prompt)
        : SearchRun(doc, pattern, replace, options, prompt), m_re(re) {}

protected:
    bool next(qint64 from, qint64 to, bool backwards, SearchHit* hit) override;
    void replaceRest(qint64 from, qint64 to) override;

private:
    qint64 lineStartOf(qint64 pos) const;
    // Acceptable matches of one line that lie in [from, to), in order; stops
    // after the first when first is set.
    void lineMatches(const LineText& line, qint64 from, qint64 to, bool first, std::vector<SearchHit>* out) const;

    // Held by reference, so the expression must outlive the run; regexSearchReplace keeps it as a
    // local around the whole run.
    const QRegularExpression& m_re;
};

qint64 RegexRun::lineStartOf(qint64 pos) const {
    while (pos > 0 && !isBreak(m_doc.byteAt(pos - 1)))
        --pos;
    return pos;
}

void RegexRun::lineMatches(const LineText& line, qint64 from, qint64 to, bool first,
                           std::vector<SearchHit>* out) const {
    const bool whole = m_options & SearchOption::WholeWord;
    // Finding stops only at text; a replace run may insert at an empty match.
    const bool emptyOk = m_replacing;
    qsizetype offset = line.unitAt(from);
    // offset may equal the text size, so an empty match at the end of the line can still be found.
    while (offset <= line.text.size()) {
        // Matching from offset in the whole line, rather than in a substring, lets anchors and
        // lookbehind see the earlier text.
        const QRegularExpressionMatch m = m_re.match(line.text, offset);
        if (!m.hasMatch())
            return;
        const qsizetype s = m.capturedStart(), e = m.capturedEnd();
        const qint64 start = line.bytePos(s), end = line.bytePos(e);
        // Later matches end even further on, so the first one past to ends the line.
        if (end > to)
            return;
        const bool ok = (emptyOk || e > s) && (!whole || (!isSearchWordChar(codePointBefore(line.text, s)) &&
                                                          !isSearchWordChar(codePointAt(line.text, e))));
        if (ok) {
            out->push_back({start, end, m_replacing ? expandRegexReplacement(m_replace, m).toUtf8() : QByteArray()});
            if (first)
                return;
            // After a non-empty match, the search resumes at its end. After an empty one, it
            // resumes one unit on, so the loop always advances.
            offset = e > s ? e : s + 1;
        } else {
            // A rejected match resumes one unit after its start, so an overlapping later match can
            // still be accepted.
            offset = s + 1;
        }
        // Never restarts between the halves of a surrogate pair.
        if (offset < line.text.size() && line.text.at(offset).isLowSurrogate())
            ++offset;
    }
}

bool RegexRun::next(qint64 from, qint64 to, bool backwards, SearchHit* hit) {
    const qint64 length = m_doc.length();
    // from == to is still searched, since an empty match may sit there.
    if (from > to)
        return false;
    // Backwards starts at the line holding to and moves up; forwards starts at the line holding
    // from.
    qint64 lineStart = lineStartOf(backwards ? to : from);
    qint64 spanStart = lineStartOf(from);
    // Every visited line starts at or after spanStart, so this one pointer covers them all.
    const char* data = m_doc.rangePointer(spanStart, length - spanStart);
    auto lineEnd = [&](qint64 p) {
        while (p < length && !isBreak(data[p - spanStart]))
            ++p;
        return p;
    };
    std::vector<SearchHit> hits;
    while (true) {
        const qint64 end = lineEnd(lineStart);
        const LineText line = decodeLine(data + (lineStart - spanStart), end - lineStart, lineStart);
        hits.clear();
        // The first line is clipped to from. A forward search stops at the first hit; a backward
        // one collects the whole line and keeps the last.
        lineMatches(line, qMax(from, lineStart), to, !backwards, &hits);
        if (!hits.empty()) {
            *hit = backwards ? hits.back() : hits.front();
            return true;
        }
        if (backwards) {
            if (lineStart <= from || lineStart == 0)
                return false;
            // Before CRLF the step back is 2. Stepping back 1 would land on the LF, where
            // lineStartOf stops at once because the CR is a break, which yields an empty line
            // between CR and LF.
            lineStart = lineStartOf(lineStart - (lineStart >= 2 && data[lineStart - 1 - spanStart] == '\n' &&
                                                         data[lineStart - 2 - spanStart] == '\r'
                                                     ? 2
                                                     : 1));
        } else {
            if (end >= length)
                return false;
            lineStart =
                end + (data[end - spanStart] == '\r' && end + 1 < length && data[end + 1 - spanStart] == '\n' ? 2 : 1);
            if (lineStart >= to)
                return false;
        }
    }
}

void RegexRun::replaceRest(qint64 from, qint64 to) {
    // Every remaining match, found in one forward pass, in one edit.
    std::vector<SearchHit> hits;
    SearchHit hit;
    while (next(from, to, false, &hit)) {
        // An empty hit moves from by stepOver, so the loop cannot find the same spot again.
        from = hit.end > hit.start ? hit.end : stepOver(hit.start);
        hits.push_back(std::move(hit));
    }
    if (hits.empty())
        return;
    m_count += int(hits.size());
    // The span runs from the first hit to the last. For example, hits [2,4) and [7,8) replaced by
    // "X" produce "X", then bytes 4–6 unchanged, then "X", written in place of bytes 2–8.
    const qint64 first = hits.front().start, last = hits.back().end;
    const char* data = m_doc.rangePointer(first, last - first);
    QByteArray out;
    qint64 copied = first;
    for (const SearchHit& h : hits) {
        out.append(data + (copied - first), qsizetype(h.start - copied));
        out.append(h.with);
        copied = h.end;
    }
    m_doc.replaceRange(first, last - first, out);
    // Hits are always gathered forwards; the Backwards option only decides whether the caret ends
    // before or after the new text.
    const qint64 caret = (m_options & SearchOption::Backwards) ? first : first + out.size();
    m_doc.setSelection(caret, caret);
}

QRegularExpression compile(const QString& pattern, bool matchCase) {
    // With Unicode properties, \w, \d and similar classes match beyond ASCII.
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (!matchCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(pattern, options);
}

} // namespace

QString regexPatternError(const QString& pattern) {
    // Compiled case-sensitively, since case options do not affect whether a pattern compiles.
    const QRegularExpression re = compile(pattern, true);
    if (re.isValid())
        return {};
    return QStringLiteral("%1 at offset %2").arg(re.errorString()).arg(re.patternErrorOffset());
}

QString expandRegexReplacement(const QString& replace, const QRegularExpressionMatch& match) {
    QString out;
    out.reserve(replace.size());
    for (qsizetype i = 0; i < replace.size(); ++i) {
        const QChar c = replace.at(i);
        if (c == QLatin1Char('\\') && i + 1 < replace.size()) {
            const QChar n = replace.at(i + 1);
            // Only one digit is read, so "\12" gives group 1 followed by a literal '1'.
            if (n >= QLatin1Char('0') && n <= QLatin1Char('9')) {
                out += match.captured(n.unicode() - '0');
                ++i;
                continue;
            }
            if (n == QLatin1Char('\\')) {
                out += n;
                ++i;
                continue;
            }
        }
        // A trailing lone backslash, or a backslash before any other character, is copied as it
        // is. For example, "\n" stays a backslash and an n.
        out += c;
    }
    return out;
}

int regexSearchReplace(SearchDocument& doc, const QString& pattern, const QString& replace, SearchOptions options,
                       const ReplacePrompt& prompt) {
    // An empty or invalid pattern reports 0 replacements without touching the document.
    if (pattern.isEmpty())
        return 0;
    QRegularExpression re = compile(pattern, options & SearchOption::MatchCase);
    if (!re.isValid())
        return 0;
    // Compiles the pattern now, since it is matched once per line or more.
    re.optimize();
    return RegexRun(doc, re, pattern, replace, options, prompt).go();
}

} // namespace cm
