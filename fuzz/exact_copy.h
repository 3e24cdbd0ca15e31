#pragma once
// What every fuzz target hands the code under test: the input in a heap
// buffer of exactly its length, with no terminating NUL and nothing after
// it, so AddressSanitizer reports a read past its end (libFuzzer's own
// buffer, a QByteArray copy or a slice of a larger buffer would hide it).
#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace cm::fuzz {

class ExactCopy {
public:
    ExactCopy(const void* data, size_t size) : m_bytes(new char[size]), m_size(size) {
        if (size)
            std::memcpy(m_bytes.get(), data, size);
    }
    const char* data() const { return m_bytes.get(); }
    size_t size() const { return m_size; }
    // Over the copy, without a terminator (a write detaches into Qt's own copy).
    QByteArray bytes() const { return QByteArray::fromRawData(m_bytes.get(), qsizetype(m_size)); }
    QByteArrayView view() const { return QByteArrayView(m_bytes.get(), qsizetype(m_size)); }

private:
    std::unique_ptr<char[]> m_bytes;
    size_t m_size;
};

} // namespace cm::fuzz
