#include "compare/core/text_lines.h"

#include "compare/core/hash_unit.h"
#include "platform/files/page_memory.h"
#include "platform/text/text_codec.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace cm {

TextLines::TextLines(QByteArray utf8, PageBuffer storage) : m_storage(std::move(storage)), m_text(std::move(utf8)) {
    const char* p = m_text.constData();
    const qsizetype n = m_text.size();
    // The next LF and the next CR, each found by a library scan that
    // starts again only once its hit is used: two passes at most.
    const auto find = [p, n](char c, qsizetype from) {
        const void* hit = std::memchr(p + from, c, size_t(n - from));
        return hit ? static_cast<const char*>(hit) - p : n;
    };
    m_start.reserve(size_t(n / 32) + 2);
    prefaultPages(m_start.data(), m_start.capacity() * sizeof(qsizetype));
    qsizetype start = 0, lf = -1, cr = -1;
    while (start < n) {
        if (lf < start)
            lf = find('\n', start);
        if (cr < start)
            cr = find('\r', start);
        const qsizetype lineEnd = std::min(lf, cr);
        m_start.push_back(start);
        start = lineEnd + 1;
        if (lineEnd == cr && start < n && p[start] == '\n')
            ++start;
    }
    m_count = int(m_start.size());
    m_start.push_back(start);
}

TextLines::TextLines(QByteArray utf8) : TextLines(std::move(utf8), PageBuffer()) {}

ReadStatus LoadTextLines(const QString& path, TextLines* lines, QString* error) {
    // Read onto pages of their own: a large file costs one fault per huge
    // page, and UTF-8 (the usual case) is used where it lies, uncopied.
    PageBuffer pages;
    size_t length = 0;
    const ReadStatus status = readRegularFile(path, &pages, &length, error);
    if (status != ReadStatus::Ok)
        return status;
    QByteArray utf8 = decodeText(QByteArray::fromRawData(pages.data(), qsizetype(length)), nullptr);
    const auto at = reinterpret_cast<std::uintptr_t>(utf8.constData());
    const auto begin = reinterpret_cast<std::uintptr_t>(pages.data());
    const bool inPages = at >= begin && at <= begin + length; // else decoded into a copy
    *lines = TextLines(std::move(utf8), inPages ? std::move(pages) : PageBuffer());
    return ReadStatus::Ok;
}

namespace {

// Numbers lines [from, from + count1) of a and [from, from + count2) of b
// alike: a line's number is the place of the first line with its bytes
// (a's lines first, then b's), so no key is stored: the texts are the keys.
class SpanInterner {
public:
    SpanInterner(const TextLines& a, const TextLines& b, int from, int count1, int count2)
        : m_a(a), m_b(b), m_from(from), m_count1(count1) {
        // At most two thirds full (linear probing stays short); zeroed.
        const size_t capacity = size_t(count1) + size_t(count2);
        size_t size = 1024;
        while (size < capacity + capacity / 2)
            size *= 2;
        m_mask = size - 1;
        m_table = PageBuffer(size * sizeof(Slot));
        m_slots = reinterpret_cast<Slot*>(m_table.data());
    }

    QByteArrayView line(uint32_t number) const {
        return number < uint32_t(m_count1) ? m_a.line(m_from + int(number))
                                           : m_b.line(m_from + int(number - uint32_t(m_count1)));
    }

    // The number of line `number`, whose bytes are `key`.
    uint32_t intern(uint32_t number, QByteArrayView key, uint32_t hash) {
        size_t i = hash & m_mask;
        while (m_slots[i].numberPlusOne) {
            const Slot& s = m_slots[i];
            if (s.hash == hash && line(s.numberPlusOne - 1) == key)
                return s.numberPlusOne - 1;
            i = (i + 1) & m_mask;
        }
        m_slots[i] = {hash, number + 1};
        return number;
    }

    const void* slotOf(uint32_t hash) const { return &m_slots[hash & m_mask]; }

private:
    struct Slot {
        uint32_t hash;
        uint32_t numberPlusOne; // 0 = empty
    };
    const TextLines& m_a;
    const TextLines& m_b;
    int m_from, m_count1;
    PageBuffer m_table;
    Slot* m_slots = nullptr;
    size_t m_mask = 0;
};

void internPlain(const TextLines& a, const TextLines& b, int from, int count1, int count2, std::vector<uint32_t>* h1,
                 std::vector<uint32_t>* h2) {
    // The slot of a line a few places ahead is fetched early: on big files
    // the lookups wait on memory.
    SpanInterner interner(a, b, from, count1, count2);
    const auto number = [&](const TextLines& t, int count, uint32_t first, std::vector<uint32_t>* out) {
        out->reserve(size_t(count));
        prefaultPages(out->data(), size_t(count) * sizeof(uint32_t));
        out->resize(size_t(count));
        for (int i = 0; i < count; ++i) {
            const QByteArrayView line = t.line(from + i);
            (*out)[size_t(i)] = TableHash(line.data(), size_t(line.size()));
        }
        constexpr int ahead = 16;
        for (int i = 0; i < count; ++i) {
            if (i + ahead < count)
                __builtin_prefetch(interner.slotOf((*out)[size_t(i + ahead)]));
            (*out)[size_t(i)] = interner.intern(first + uint32_t(i), t.line(from + i), (*out)[size_t(i)]);
        }
    };
    number(a, count1, 0, h1);
    number(b, count2, uint32_t(count1), h2);
}
} // namespace

bool CompareTextLines(const TextLines& a, const TextLines& b, bool ignoreCase, bool ignoreBlanks, TDiff& diff) {
    const int n1 = a.count(), n2 = b.count();
    // The longest common head, as the engine would trim it: lines equal as
    // bytes, else (only then normalised) equal after the normalisations.
    const bool normalise = ignoreCase || ignoreBlanks;
    const auto normalised = [&](QByteArrayView line) {
        return NormaliseLine(QString::fromUtf8(line), ignoreCase, ignoreBlanks);
    };
    int head = 0;
    while (head < n1 && head < n2 &&
           (a.line(head) == b.line(head) || (normalise && normalised(a.line(head)) == normalised(b.line(head)))))
        ++head;
    // Any common tail of the rest will do: the engine trims what lines the
    // normalisations make equal beyond it.
    int tail = 0;
    while (tail < n1 - head && tail < n2 - head && a.line(n1 - 1 - tail) == b.line(n2 - 1 - tail))
        ++tail;
    const int m1 = n1 - head - tail, m2 = n2 - head - tail;
    std::vector<uint32_t> h1, h2;
    if (ignoreCase || ignoreBlanks) {
        LineInterner interner(ignoreCase, ignoreBlanks);
        h1.reserve(size_t(m1));
        h2.reserve(size_t(m2));
        for (int i = 0; i < m1; ++i)
            h1.push_back(interner.intern(QString::fromUtf8(a.line(head + i))));
        for (int i = 0; i < m2; ++i)
            h2.push_back(interner.intern(QString::fromUtf8(b.line(head + i))));
    } else {
        internPlain(a, b, head, m1, m2, &h1, &h2);
    }
    static const uint32_t none = 0; // a valid pointer for an empty middle
    return diff.ExecuteMiddle(h1.empty() ? &none : h1.data(), h2.empty() ? &none : h2.data(), n1, n2, head, tail);
}

} // namespace cm
