#pragma once
// The one matching rule of find and replace in files, on UTF-8 text (or
// ANSI bytes when the search text is plain ASCII): plain text exact or
// without regard to case, or a regular expression (PCRE2 syntax, matched on
// the bytes); whole words as the editor's search decides them. A match
// never spans a line break.
#include "search/core/byte_regex.h"
#include "search/core/literal_finder.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace cm {

struct FilesSearchOptions {
    QString text;
    QString replaceText;
    bool matchCase = false;
    bool wholeWords = false;
    bool regex = false;
};

class TextMatcher;

class FilesMatcher {
public:
    explicit FilesMatcher(const FilesSearchOptions& options);
    ~FilesMatcher();
    FilesMatcher(const FilesMatcher&) = delete;
    FilesMatcher& operator=(const FilesMatcher&) = delete;

    // False for a regular expression that does not compile (errorText says why).
    bool isValid() const { return m_error.isEmpty(); }
    QString errorText() const { return m_error; }
    // False when nothing can match (empty text, or a plain text with a line break).
    bool canMatch() const;
    bool isRegex() const { return m_regexMode; }
    // Plain ASCII text: ANSI bytes can be searched as they are.
    bool isAsciiPlain() const { return !m_regexMode && m_asciiText; }

    // ASCII bytes that every match contains (none when empty): a file or
    // line without them, in UTF-8 or ANSI, holds no match.
    const LiteralFinder& prefilter() const { return m_prefilter; }

    // With ansi, bytes are characters of the ANSI set (whole words look at
    // them so); otherwise UTF-8.
    // Plain text only: the first accepted match at or after from in
    // [0, size); -1 when none.
    qint64 findPlain(const char* data, qint64 size, qint64 from, qint64* length, bool ansi = false) const;
    // Where the line holding a match may be: a plain match, the prefilter's
    // bytes, or from itself when there is no prefilter; -1 when none.
    qint64 findCandidate(const char* data, qint64 size, qint64 from, bool ansi = false) const;
    // Occurrences in one line; overlapping counts every start ("aa" twice in "aaa").
    quint64 countInLine(const char* line, qint64 size, bool overlapping, bool ansi = false) const;
    // The line with every occurrence replaced (left to right, never
    // overlapping, the inserted text never searched again); the count.
    quint64 replaceInLine(const char* line, qint64 size, QByteArray* out) const;

private:
    bool acceptWord(const char* data, qint64 size, qint64 pos, qint64 length, bool ansi) const;
    quint64 regexCount(const char* line, qint64 size) const;
    quint64 regexReplace(const char* line, qint64 size, QByteArray* out) const;

    FilesSearchOptions m_options;
    bool m_regexMode;
    bool m_asciiText;
    std::unique_ptr<TextMatcher> m_plain; // caseless text beyond ASCII
    LiteralFinder m_bytes;                // every other plain text
    LiteralFinder m_prefilter;
    QByteArray m_replaceUtf8;
    std::unique_ptr<ByteRegex> m_regex;
    QString m_error;
};

// Letters, digits and "_" (the editor's rule) of the character that starts
// at pos, or ends just before pos for charBefore. Bytes that are not UTF-8
// count as ANSI characters.
char32_t charAtUtf8OrAnsi(const char* data, qint64 size, qint64 pos);
char32_t charBeforeUtf8OrAnsi(const char* data, qint64 pos);

} // namespace cm
