#pragma once
// One word-list dictionary of the dictionary spell checker: its whole text,
// the per-letter start table and the lookup of a word. Lines end with CR LF,
// LF or CR; a last line without a break counts too.
#include <QByteArray>
#include <QString>

#include <array>
#include <string_view>
#include <unordered_map>

namespace cm {

class IniFile;

class SpellerDictionary {
public:
    void setText(QByteArray text);
    const QByteArray& text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }

    // Known when a whole line equals the word in ASCII lower case and that
    // line stands at or after the start entry of the word's first letter.
    bool contains(QStringView word) const;

    // Adds the word in lower case and sorts the lines without regard to
    // case, each line ended by CR LF. False (nothing changes) when the word
    // is empty or holds a line break.
    bool addWord(const QString& word);

    // The 0-based line where the lines of a letter start ('a'..'z').
    int startLine(char letter) const;

private:
    void rebuild();

    QByteArray m_text;
    std::array<int, 26> m_start{};
    // Each line's text and the index of its last occurrence.
    std::unordered_map<std::string_view, int> m_lastLine;
};

// The user dictionary that belongs to a main dictionary: "User" before the
// last extension of the file name ("Dictionary/English.dic" gives
// "Dictionary/EnglishUser.dic"; a name without extension gets "User" appended).
QString userDictionaryFileName(const QString& mainFileName);

// The main dictionary the user chose ([General] DictionaryFile), else the
// shipped English one in the resources folder.
QString dictionaryFileSetting(const IniFile& ini, const QString& resources);

} // namespace cm
