#include "editing/core/super_sort.h"

#include <QElapsedTimer>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace cm {

namespace {

constexpr int kMaxArgument = 1024;
constexpr int kMaxFieldChars = 4096;

// Trim as the switches are designed: every code up to the space goes.
QString trimControls(const QString& s) {
    qsizetype from = 0, to = s.size();
    while (from < to && s.at(from).unicode() <= ' ')
        ++from;
    while (to > from && s.at(to - 1).unicode() <= ' ')
        --to;
    return s.mid(from, to - from);
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte offset after skipping n code points from offset.
size_t skipChars(std::string_view s, size_t offset, qint64 n) {
    while (n > 0 && offset < s.size()) {
        ++offset;
        while (offset < s.size() && isContinuation(s[offset]))
            ++offset;
        --n;
    }
    return offset;
}

bool toInt(const QString& text, int* value) {
    bool ok = false;
    *value = trimControls(text).toInt(&ok);
    return ok;
}

// The first 8 bytes, big-endian, zero-padded: most comparisons end here.
quint64 prefixOf(std::string_view s) {
    quint64 p = 0;
    const size_t n = std::min<size_t>(8, s.size());
    for (size_t i = 0; i < n; ++i)
        p |= quint64(static_cast<unsigned char>(s[i])) << (56 - 8 * i);
    return p;
}

struct TextItem {
    quint64 prefix;
    const char* data;
    quint32 size;
    quint32 index;
};

struct NumberItem {
    double value;
    quint32 index;
};

int compareRest(const TextItem& a, const TextItem& b) {
    // Equal prefixes: the first min(8, size) bytes agree.
    const size_t skip = std::min<size_t>(8, std::min(a.size, b.size));
    const size_t n = std::min(a.size, b.size) - skip;
    if (n > 0)
        if (const int c = std::memcmp(a.data + skip, b.data + skip, n))
            return c;
    return a.size < b.size ? -1 : (a.size > b.size ? 1 : 0);
}

} // namespace

NumberSeparators NumberSeparators::fromLocale(const QLocale& locale) {
    NumberSeparators s;
    s.decimal = locale.decimalPoint().toStdString();
    s.group = locale.groupSeparator().toStdString();
    return s;
}

TSuperSort::TSuperSort(NumberSeparators separators) : m_separators(std::move(separators)) {}

bool TSuperSort::parseSwitches(const QStringList& switches, QString* error) {
    KeyMode = false;
    KeyStart = -1;
    KeyLength = -1;
    FieldMode = false;
    FieldNumber = -1;
    Delimiter.assign(1, ' ');
    for (const QString& raw : switches) {
        const QString text = trimControls(raw);
        const QString code = text.left(2).toUpper();
        const QString argument = trimControls(text.mid(2)).left(kMaxArgument);
        if (code == QLatin1String("-K")) {
            const qsizetype comma = argument.indexOf(QLatin1Char(','));
            int start = 0, length = 0;
            if (comma < 0 || !toInt(argument.left(comma), &start) || !toInt(argument.mid(comma + 1), &length)) {
                if (error)
                    *error = QStringLiteral("Invalid -k Switch");
                return false;
            }
            KeyMode = true;
            KeyStart = start;
            KeyLength = length;
        } else if (code == QLatin1String("-F")) {
            int n = 0;
            // A negative field names no field at all.
            if (!toInt(argument, &n) || n < 0) {
                if (error)
                    *error = QStringLiteral("Invalid -f Switch");
                return false;
            }
            FieldMode = true;
            FieldNumber = n;
        } else if (code == QLatin1String("-D")) {
            if (!argument.isEmpty()) {
                const qsizetype n = argument.at(0).isHighSurrogate() && argument.size() > 1 ? 2 : 1;
                Delimiter = argument.left(n).toStdString();
            }
        }
    }
    return true;
}

std::string_view TSuperSort::rawKey(std::string_view line) const {
    if (KeyMode) {
        if (KeyLength <= 0)
            return {};
        const size_t from = skipChars(line, 0, qint64(std::max(KeyStart, 1)) - 1);
        const size_t to = skipChars(line, from, KeyLength);
        return line.substr(from, to - from);
    }
    if (FieldMode) {
        size_t start = 0;
        for (int n = 0; n < FieldNumber; ++n) {
            const size_t at = line.find(Delimiter, start);
            if (at == std::string_view::npos)
                return {};
            start = at + Delimiter.size();
        }
        size_t end = line.find(Delimiter, start);
        if (end == std::string_view::npos)
            end = line.size();
        if (end - start > kMaxFieldChars)
            end = std::min(end, skipChars(line, start, kMaxFieldChars));
        return line.substr(start, end - start);
    }
    return line;
}

std::string TSuperSort::key(std::string_view line, TSuperSortOptions options) const {
    std::string_view k = rawKey(line);
    if (options & SuperSortOption::IgnoreBlanks)
        k = trimBlanks(k);
    std::string result(k);
    if (options & SuperSortOption::IgnoreCase)
        for (char& c : result)
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
    return result;
}

double TSuperSort::numericKey(std::string_view line) const {
    const std::string_view k = trimBlanks(rawKey(line));
    if (k.empty())
        return 0;
    // Drop the group separator and read the locale's decimal one as '.'.
    std::string buffer;
    buffer.reserve(k.size());
    const std::string& group = m_separators.group;
    const std::string& decimal = m_separators.decimal;
    for (size_t i = 0; i < k.size();) {
        if (!group.empty() && k.compare(i, group.size(), group) == 0) {
            i += group.size();
        } else if (!decimal.empty() && k.compare(i, decimal.size(), decimal) == 0) {
            buffer += '.';
            i += decimal.size();
        } else {
            buffer += k[i++];
        }
    }
    const char* first = buffer.data();
    const char* last = first + buffer.size();
    bool negative = false;
    if (first < last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    // Digits or a point must follow: no "inf", "nan" or a second sign.
    if (first == last || !((*first >= '0' && *first <= '9') || *first == '.'))
        return 0;
    double value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || std::isnan(value))
        return 0;
    return negative ? -value : value;
}

bool TSuperSort::Sort(std::vector<std::string_view>& lines, const QStringList& switches, TSuperSortOptions options,
                      QString* error) {
    QElapsedTimer timer;
    timer.start();
    if (!parseSwitches(switches, error))
        return false;
    const bool descending = options & SuperSortOption::Descending;
    const size_t count = lines.size();
    std::vector<std::string_view> sorted(count);
    if (options & SuperSortOption::Numeric) {
        std::vector<NumberItem> items(count);
        for (size_t i = 0; i < count; ++i)
            items[i] = {numericKey(lines[i]), quint32(i)};
        std::sort(items.begin(), items.end(), [descending](const NumberItem& a, const NumberItem& b) {
            if (a.value != b.value)
                return descending ? a.value > b.value : a.value < b.value;
            return a.index < b.index;
        });
        for (size_t i = 0; i < count; ++i)
            sorted[i] = lines[items[i].index];
    } else {
        // Keys that differ from a plain view of the line are kept here.
        const bool owned = options & SuperSortOption::IgnoreCase;
        std::vector<std::string> store;
        if (owned)
            store.reserve(count);
        std::vector<TextItem> items(count);
        for (size_t i = 0; i < count; ++i) {
            std::string_view k;
            if (owned) {
                store.push_back(key(lines[i], options));
                k = store.back();
            } else {
                k = rawKey(lines[i]);
                if (options & SuperSortOption::IgnoreBlanks)
                    k = trimBlanks(k);
            }
            items[i] = {prefixOf(k), k.data(), quint32(k.size()), quint32(i)};
        }
        std::sort(items.begin(), items.end(), [descending](const TextItem& a, const TextItem& b) {
            int c = a.prefix < b.prefix ? -1 : (a.prefix > b.prefix ? 1 : compareRest(a, b));
            if (c != 0)
                return descending ? c > 0 : c < 0;
            return a.index < b.index;
        });
        for (size_t i = 0; i < count; ++i)
            sorted[i] = lines[items[i].index];
    }
    lines.swap(sorted);
    lastRunNs = timer.nsecsElapsed();
    return true;
}

std::vector<std::string_view> splitLines(std::string_view text, bool* trailingBreak) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const char* p = static_cast<const char*>(std::memchr(text.data() + i, '\n', n - i));
        // CR alone also ends a line: look for it in the stretch before the LF.
        const size_t lf = p ? size_t(p - text.data()) : n;
        const char* cr = static_cast<const char*>(std::memchr(text.data() + i, '\r', lf - i));
        if (cr) {
            const size_t at = size_t(cr - text.data());
            lines.push_back(text.substr(start, at - start));
            i = (at + 1 < n && text[at + 1] == '\n') ? at + 2 : at + 1;
        } else if (p) {
            lines.push_back(text.substr(start, lf - start));
            i = lf + 1;
        } else {
            break;
        }
        start = i;
    }
    const bool trailing = start == n && n > 0;
    if (!trailing && (start < n || n == 0))
        lines.push_back(text.substr(start));
    if (n == 0)
        lines.clear();
    if (trailingBreak)
        *trailingBreak = trailing;
    return lines;
}

bool TSuperSort::sortText(std::string_view text, std::string_view eol, const QStringList& switches,
                          TSuperSortOptions options, std::string* out, QString* error) {
    bool trailing = false;
    std::vector<std::string_view> lines = splitLines(text, &trailing);
    if (!Sort(lines, switches, options, error))
        return false;
    out->clear();
    out->reserve(text.size() + eol.size() * 2);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out->append(eol);
        out->append(lines[i]);
    }
    if (trailing)
        out->append(eol);
    return true;
}

} // namespace cm
