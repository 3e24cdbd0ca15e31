/*
 * Holds one word list as raw bytes and indexes it for lookup. rebuild maps the text of each line
 * to the index of its last occurrence and records, for each letter, the line where that letter's
 * block starts; contains checks a word against both. setText replaces the bytes and rebuilds, and
 * addWord re-sorts all non-empty lines together with the new word and then goes through setText.
 * The string_view keys of m_lastLine point into m_text, so m_text may change only through setText,
 * which rebuilds the index right after the move.
 */
#include "language/core/speller_dictionary.h"

#include "platform/storage/ini_file.h"
#include "platform/storage/line_file.h"
#include "platform/text/charsets.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace cm {

namespace {

// Only A to Z are folded, so ANSI bytes above 0x7F stay as they are.
char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The lines of a text as views into it, split at CR LF, LF or CR.
std::vector<std::string_view> splitLines(const QByteArray& text) {
    // For example "a\r\nb\nc" gives "a", "b", "c", and "a\n\nb" keeps an empty middle line; a
    // break at the very end adds no empty line after it.
    std::vector<std::string_view> lines;
    const char* data = text.constData();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.emplace_back(data + start, size_t(i - start));
        // CR LF is one break, not two, so it does not produce an empty line.
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.emplace_back(data + start, size_t(size - start));
    return lines;
}

// A character that unicodeToAnsi cannot map becomes '?', and the result is then lower-cased in
// ASCII only.
QByteArray toAnsiLower(const QString& word) {
    QByteArray bytes;
    bytes.reserve(word.size());
    for (const QChar ch : word) {
        uchar b = '?';
        if (!unicodeToAnsi(ch.unicode(), &b))
            b = '?';
        bytes.append(asciiLower(char(b)));
    }
    return bytes;
}

} // namespace

void SpellerDictionary::setText(QByteArray text) {
    m_text = std::move(text);
    rebuild();
}

void SpellerDictionary::rebuild() {
    const std::vector<std::string_view> lines = splitLines(m_text);
    m_lastLine.clear();
    m_lastLine.reserve(lines.size());
    // A later duplicate overwrites an earlier one, so each key ends up with the highest index at
    // which that text occurs.
    for (int i = 0; i < int(lines.size()); ++i)
        m_lastLine[lines[size_t(i)]] = i;
    // A letter's lines start at the first line after a line break that begins
    // with it, searched from the previous letter's entry on.
    m_start[0] = 0;
    for (int letter = 1; letter < 26; ++letter) {
        // A letter with no line of its own inherits the previous letter's start; for example, with
        // no line starting with 'q', the start of 'q' equals the start of 'p'.
        const int from = m_start[size_t(letter - 1)];
        int found = from;
        for (int j = std::max(from, 1); j < int(lines.size()); ++j) {
            const std::string_view line = lines[size_t(j)];
            if (!line.empty() && line.front() == char('a' + letter)) {
                found = j;
                break;
            }
        }
        m_start[size_t(letter)] = found;
    }
}

bool SpellerDictionary::contains(QStringView word) const {
    if (word.isEmpty() || m_text.isEmpty())
        return false;
    // Words of up to 64 characters use the stack buffer; only longer ones allocate.
    char buffer[64];
    std::string heap;
    char* key = buffer;
    if (word.size() > qsizetype(sizeof buffer)) {
        heap.resize(size_t(word.size()));
        key = heap.data();
    }
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char16_t c = word[i].unicode();
        if (c > 0x7F)
            return false; // never part of a scanned word
        key[i] = asciiLower(char(c));
    }
    // The key is the word in ASCII lower case, so "Cat" is looked up as "cat".
    const auto it = m_lastLine.find(std::string_view(key, size_t(word.size())));
    if (it == m_lastLine.end())
        return false;
    const char first = key[0];
    // A key whose first character is not a letter has start 0, so any line at all counts.
    const int start = first >= 'a' && first <= 'z' ? m_start[size_t(first - 'a')] : 0;
    // A word counts only when its last occurrence lies at or after its letter's start; a "cat"
    // line that only appears before the first line starting with 'c' is not found.
    return it->second >= start;
}

bool SpellerDictionary::addWord(const QString& word) {
    if (word.isEmpty() || containsLineBreak(word))
        return false;
    std::vector<QByteArray> lines;
    // Empty lines are dropped, so the rewritten text has no blank lines.
    for (const std::string_view line : splitLines(m_text))
        if (!line.empty())
            lines.emplace_back(line.data(), qsizetype(line.size()));
    lines.push_back(toAnsiLower(word));
    // qstricmp orders the lines without regard to case, and the stable sort keeps equal lines in
    // their order; duplicates are kept.
    std::stable_sort(lines.begin(), lines.end(), [](const QByteArray& a, const QByteArray& b) {
        return qstricmp(a.constData(), b.constData()) < 0;
    });
    QByteArray text;
    for (const QByteArray& line : lines)
        text += line + "\r\n";
    // Going through setText rebuilds the index over the new text.
    setText(std::move(text));
    return true;
}

int SpellerDictionary::startLine(char letter) const {
    return letter >= 'a' && letter <= 'z' ? m_start[size_t(letter - 'a')] : 0;
}

QString userDictionaryFileName(const QString& mainFileName) {
    const QFileInfo info(mainFileName);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The position is where the file name's last dot is, else the end of the path. A name that
    // starts with its only dot, such as ".dic", counts as having no extension and gets ".dicUser".
    const qsizetype at = mainFileName.size() - name.size() + (dot > 0 ? dot : name.size());
    return mainFileName.left(at) + QStringLiteral("User") + mainFileName.mid(at);
}

QString dictionaryFileSetting(const IniFile& ini, const QString& resources) {
    // Adds a slash only when the folder lacks one, so "res" and "res/" both give
    // "res/Dictionary/English.dic".
    const QString folder = resources.endsWith(QLatin1Char('/')) ? resources : resources + QLatin1Char('/');
    return ini.readString(QStringLiteral("General"), QStringLiteral("DictionaryFile"),
                          folder + QStringLiteral("Dictionary/English.dic"));
}

} // namespace cm
