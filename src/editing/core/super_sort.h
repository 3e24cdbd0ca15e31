#pragma once
// TSuperSort: orders lines by a key taken from each line: the whole line, a
// column range ("-K start,length") or a delimited field ("-F n", "-D c"),
// optionally without case, without surrounding blanks, or as a number.
// Lines are UTF-8; keys compare byte by byte, which is code point order.
// Each key is computed once, and the sort is stable in both directions.
// Large inputs are keyed, sorted and written in two halves at once.
#include <QFlags>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

class QLocale;

namespace cm {

enum class SuperSortOption : unsigned {
    Descending = 1u << 0,
    IgnoreCase = 1u << 1,
    IgnoreBlanks = 1u << 2,
    Numeric = 1u << 3,
};
Q_DECLARE_FLAGS(TSuperSortOptions, SuperSortOption)

// The locale's separators as numeric keys read them (UTF-8).
struct NumberSeparators {
    std::string decimal = ".";
    std::string group = ",";
    static NumberSeparators fromLocale(const QLocale& locale);
};

class TSuperSort {
public:
    explicit TSuperSort(NumberSeparators separators = {});

    // Resets the key state and applies the switches in order; false with
    // "Invalid -k Switch" or "Invalid -f Switch" in *error.
    bool parseSwitches(const QStringList& switches, QString* error = nullptr);

    // Parses the switches, then sorts the lines in place. On a switch error
    // nothing moves.
    bool Sort(std::vector<std::string_view>& lines, const QStringList& switches, TSuperSortOptions options,
              QString* error = nullptr);

    // Sorts the lines of a UTF-8 text (any line ends), joined with eol. A
    // trailing line break stays at the end rather than making an empty line.
    bool sortText(std::string_view text, std::string_view eol, const QStringList& switches, TSuperSortOptions options,
                  std::string* out, QString* error = nullptr);

    // The key of one line under the parsed switches (text keys; for Numeric
    // the number that numericKey gives decides).
    std::string key(std::string_view line, TSuperSortOptions options) const;
    double numericKey(std::string_view line) const;

    bool KeyMode = false;
    int KeyStart = -1;
    int KeyLength = -1;
    bool FieldMode = false;
    int FieldNumber = -1;
    std::string Delimiter = " ";
    // Time the last Sort took, in nanoseconds.
    qint64 lastRunNs = 0;

private:
    // The lines' indices in sorted order under the parsed switches.
    void sortOrder(const std::vector<std::string_view>& lines, TSuperSortOptions options,
                   std::vector<quint32>* order) const;
    std::string_view rawKey(std::string_view line) const;
    NumberSeparators m_separators;
};

// Splits a UTF-8 text at CR LF, LF and CR; a trailing line break does not
// start another line.
std::vector<std::string_view> splitLines(std::string_view text, bool* trailingBreak = nullptr);

} // namespace cm

Q_DECLARE_OPERATORS_FOR_FLAGS(cm::TSuperSortOptions)
