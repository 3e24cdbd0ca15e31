#pragma once
// The one matching rule of find and replace in files, on UTF-8 text (or any
// ASCII-compatible bytes when the search text is plain ASCII): plain text
// exact or without regard to case, or a regular expression (PCRE2 syntax,
// JIT-compiled); whole words as the editor's search decides them. A match
// never spans a line break.
#include <QByteArray>
#include <QRegularExpression>
#include <QString>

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

    // Plain text only: the first accepted match at or after from in
    // [0, size); -1 when none.
    qint64 findPlain(const char* data, qint64 size, qint64 from, qint64* length) const;
    // Occurrences in one line; overlapping counts every start ("aa" twice in "aaa").
    quint64 countInLine(const char* line, qint64 size, bool overlapping) const;
    // The line with every occurrence replaced (left to right, never
    // overlapping, the inserted text never searched again); the count.
    quint64 replaceInLine(const char* line, qint64 size, QByteArray* out) const;

private:
    bool acceptWord(const char* data, qint64 size, qint64 pos, qint64 length) const;
    qint64 findAsciiCaseless(const char* data, qint64 from, qint64 size) const;
    quint64 regexCount(const char* line, qint64 size) const;
    quint64 regexReplace(const char* line, qint64 size, QByteArray* out) const;

    FilesSearchOptions m_options;
    bool m_regexMode;
    bool m_asciiText;
    TextMatcher* m_plain = nullptr;
    QByteArray m_replaceUtf8;
    QByteArray m_lowerText; // caseless ASCII text, folded
    QRegularExpression m_regex;
    QString m_error;
};

// Letters, digits and "_" (the editor's rule) of the character that starts
// at pos, or ends just before pos for charBefore. Bytes that are not UTF-8
// count as ANSI characters.
char32_t charAtUtf8OrAnsi(const char* data, qint64 size, qint64 pos);
char32_t charBeforeUtf8OrAnsi(const char* data, qint64 pos);

} // namespace cm
