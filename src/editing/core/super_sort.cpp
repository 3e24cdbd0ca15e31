#include "editing/core/super_sort.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <functional>
#include <system_error>
#include <thread>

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

// Eight bytes from offset, big-endian, zero-padded.
quint64 wordAt(std::string_view s, size_t offset) {
    if (s.size() >= offset + 8) {
        quint64 w;
        std::memcpy(&w, s.data() + offset, 8);
        return qFromBigEndian(w);
    }
    quint64 w = 0;
    for (size_t i = offset; i < s.size(); ++i)
        w |= quint64(static_cast<unsigned char>(s[i])) << (56 - 8 * (i - offset));
    return w;
}

// The key's first 16 bytes ride in the item: most comparisons end there
// without touching the text.
struct TextItem {
    quint64 prefix;
    quint64 prefix2;
    const char* data;
    quint32 size;
    quint32 index;
};

struct NumberItem {
    double value;
    quint32 index;
};

// Below this many lines a second thread costs more than it saves.
constexpr size_t kParallelLines = 50000;

size_t workerCount(size_t count) {
    return count >= kParallelLines && std::thread::hardware_concurrency() > 1 ? 2 : 1;
}

// Runs both jobs, the second on another thread, and returns when both are
// done.
void runInParallel(std::array<std::function<void()>, 2> jobs) {
    // Either job's exception (out of memory, say) reaches the caller, after both ended.
    std::exception_ptr helperError;
    std::thread helper;
    try {
        helper = std::thread([&] {
            try {
                jobs[1]();
            } catch (...) {
                helperError = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: the same work, one job after the other.
        jobs[0]();
        jobs[1]();
        return;
    }
    try {
        jobs[0]();
    } catch (...) {
        helper.join();
        throw;
    }
    helper.join();
    if (helperError)
        std::rethrow_exception(helperError);
}

// Runs fn(from, to) over [0, count), in two halves at once when large.
template <class Fn>
void forEachRange(size_t count, Fn fn) {
    if (workerCount(count) < 2) {
        fn(size_t(0), count);
        return;
    }
    runInParallel({[&] { fn(size_t(0), count / 2); }, [&] { fn(count / 2, count); }});
}

// Merges two sorted runs into their indices.
template <class It, class Less>
void mergeIndices(It first, It middle, It last, Less less, quint32* out) {
    It a = first, b = middle;
    while (a != middle && b != last)
        *out++ = less(*b, *a) ? (b++)->index : (a++)->index;
    for (; a != middle; ++a)
        *out++ = a->index;
    for (; b != last; ++b)
        *out++ = b->index;
}

int compareRest(const TextItem& a, const TextItem& b) {
    // Equal prefixes: the first min(16, size) bytes agree.
    const size_t skip = std::min<size_t>(16, std::min(a.size, b.size));
    const size_t n = std::min(a.size, b.size) - skip;
    if (n > 0)
        if (const int c = std::memcmp(a.data + skip, b.data + skip, n))
            return c;
    return a.size < b.size ? -1 : (a.size > b.size ? 1 : 0);
}

int compareItems(const TextItem& a, const TextItem& b) {
    if (a.prefix != b.prefix)
        return a.prefix < b.prefix ? -1 : 1;
    if (a.prefix2 != b.prefix2)
        return a.prefix2 < b.prefix2 ? -1 : 1;
    return compareRest(a, b);
}

int compareItems(const NumberItem& a, const NumberItem& b) {
    return a.value < b.value ? -1 : (a.value > b.value ? 1 : 0);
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

namespace {

template <class Item>
void sortItems(std::vector<Item>& items, bool descending, std::vector<quint32>* order) {
    // Every index differs, so the order is total and stable without a stable sort.
    auto less = [descending](const Item& a, const Item& b) {
        const int c = compareItems(a, b);
        if (c != 0)
            return descending ? c > 0 : c < 0;
        return a.index < b.index;
    };
    const size_t count = items.size();
    order->resize(count);
    const size_t parts = workerCount(count);
    if (parts < 2) {
        std::sort(items.begin(), items.end(), less);
        for (size_t i = 0; i < count; ++i)
            (*order)[i] = items[i].index;
        return;
    }
    // Both halves at once, then one merge: the first half's items carry the
    // smaller indices, so ties still keep the file's order.
    const auto middle = items.begin() + std::ptrdiff_t(count / 2);
    runInParallel({[&] { std::sort(items.begin(), middle, less); }, [&] { std::sort(middle, items.end(), less); }});
    mergeIndices(items.begin(), middle, items.end(), less, order->data());
}

} // namespace

void TSuperSort::sortOrder(const std::vector<std::string_view>& lines, TSuperSortOptions options,
                           std::vector<quint32>* order) const {
    const bool descending = options & SuperSortOption::Descending;
    const size_t count = lines.size();
    if (options & SuperSortOption::Numeric) {
        std::vector<NumberItem> items(count);
        forEachRange(count, [&](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i)
                items[i] = {numericKey(lines[i]), quint32(i)};
        });
        sortItems(items, descending, order);
        return;
    }
    // Keys that differ from a plain view of the line are kept here.
    const bool owned = options & SuperSortOption::IgnoreCase;
    std::vector<std::string> store(owned ? count : 0);
    std::vector<TextItem> items(count);
    forEachRange(count, [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            std::string_view k;
            if (owned) {
                store[i] = key(lines[i], options);
                k = store[i];
            } else {
                k = rawKey(lines[i]);
                if (options & SuperSortOption::IgnoreBlanks)
                    k = trimBlanks(k);
            }
            items[i] = {wordAt(k, 0), wordAt(k, 8), k.data(), quint32(k.size()), quint32(i)};
        }
    });
    sortItems(items, descending, order);
}

bool TSuperSort::Sort(std::vector<std::string_view>& lines, const QStringList& switches, TSuperSortOptions options,
                      QString* error) {
    QElapsedTimer timer;
    timer.start();
    if (!parseSwitches(switches, error))
        return false;
    std::vector<quint32> order;
    sortOrder(lines, options, &order);
    std::vector<std::string_view> sorted(lines.size());
    for (size_t i = 0; i < order.size(); ++i)
        sorted[i] = lines[order[i]];
    lines.swap(sorted);
    lastRunNs = timer.nsecsElapsed();
    return true;
}

namespace {

// Appends the lines of text[from, to) (from at a line start) and returns
// where the last one started; a text without CR needs only the LF search.
size_t appendLines(std::string_view text, size_t from, size_t to, bool anyCr, std::vector<std::string_view>* lines) {
    size_t start = from;
    for (size_t i = from; i < to;) {
        const char* p = static_cast<const char*>(std::memchr(text.data() + i, '\n', to - i));
        const size_t lf = p ? size_t(p - text.data()) : to;
        // CR alone also ends a line: look for it in the stretch before the LF.
        const char* cr = anyCr ? static_cast<const char*>(std::memchr(text.data() + i, '\r', lf - i)) : nullptr;
        if (cr) {
            const size_t at = size_t(cr - text.data());
            lines->push_back(text.substr(start, at - start));
            i = (at + 1 < text.size() && text[at + 1] == '\n') ? at + 2 : at + 1;
        } else if (p) {
            lines->push_back(text.substr(start, lf - start));
            i = lf + 1;
        } else {
            break;
        }
        start = i;
    }
    return start;
}

} // namespace

std::vector<std::string_view> splitLines(std::string_view text, bool* trailingBreak) {
    const size_t n = text.size();
    const bool anyCr = n > 0 && std::memchr(text.data(), '\r', n);
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Large texts split in two halves at once, cut after an LF.
    const char* cut = n >= kParallelLines * 16 && std::thread::hardware_concurrency() > 1
                          ? static_cast<const char*>(std::memchr(text.data() + n / 2, '\n', n - n / 2))
                          : nullptr;
    if (cut && size_t(cut - text.data()) + 1 < n) {
        const size_t middle = size_t(cut - text.data()) + 1;
        std::vector<std::string_view> back;
        runInParallel({[&] { appendLines(text, 0, middle, anyCr, &lines); },
                       [&] { start = appendLines(text, middle, n, anyCr, &back); }});
        lines.insert(lines.end(), back.begin(), back.end());
    } else {
        start = appendLines(text, 0, n, anyCr, &lines);
    }
    const bool trailing = start == n && n > 0;
    if (!trailing && start < n)
        lines.push_back(text.substr(start));
    if (trailingBreak)
        *trailingBreak = trailing;
    return lines;
}

bool TSuperSort::sortText(std::string_view text, std::string_view eol, const QStringList& switches,
                          TSuperSortOptions options, std::string* out, QString* error) {
    QElapsedTimer timer;
    timer.start();
    if (!parseSwitches(switches, error))
        return false;
    bool trailing = false;
    const std::vector<std::string_view> lines = splitLines(text, &trailing);
    // Only the order outlives the sort keys, so the keys and the output are
    // never held at once.
    std::vector<quint32> order;
    sortOrder(lines, options, &order);
    const size_t count = lines.size();
    size_t size = trailing ? eol.size() : 0;
    for (const std::string_view line : lines)
        size += line.size();
    if (count > 1)
        size += (count - 1) * eol.size();
    out->clear();
    out->resize(size);
    // Each part of the output starts where the lines before it end.
    char* data = out->data();
    auto lineEnd = [&](size_t i) { return i + 1 < count || trailing ? eol.size() : 0; };
    // The front half is written forwards, the back half backwards from the
    // end, so neither needs to know where the other starts.
    const size_t half = workerCount(count) > 1 ? count / 2 : count;
    runInParallel({[&] {
                       char* at = data;
                       for (size_t i = 0; i < half; ++i) {
                           const std::string_view line = lines[order[i]];
                           std::memcpy(at, line.data(), line.size());
                           at += line.size();
                           std::memcpy(at, eol.data(), lineEnd(i));
                           at += lineEnd(i);
                       }
                   },
                   [&] {
                       char* at = data + size;
                       for (size_t i = count; i-- > half;) {
                           const std::string_view line = lines[order[i]];
                           at -= lineEnd(i);
                           std::memcpy(at, eol.data(), lineEnd(i));
                           at -= line.size();
                           std::memcpy(at, line.data(), line.size());
                       }
                   }});
    lastRunNs = timer.nsecsElapsed();
    return true;
}

} // namespace cm
