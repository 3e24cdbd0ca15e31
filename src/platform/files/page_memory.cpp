/*
 * PageBuffer takes calloc memory below 512 KiB and, from there on, an anonymous mapping from
 * mapHugeAligned(), whose length is rounded up to whole huge pages. mapHugeAligned() over-maps by
 * one huge page, trims both ends to an aligned block and asks for huge pages. prefaultPages() asks
 * the kernel to populate a block's whole pages before they are written. m_mapped records which way
 * a block came, so release() frees it with munmap or free, and moves hand the block over, leaving
 * the source empty.
 */
#include "platform/files/page_memory.h"

#include <sys/mman.h>
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace cm {

namespace {
constexpr std::size_t kHugePage = kHugePageSize;
constexpr std::size_t kMapped = std::size_t(512) << 10;
} // namespace

void prefaultPages(void* data, std::size_t bytes) {
    // Small blocks usually come from memory the allocator has touched before.
    if (!data || bytes < (std::size_t(256) << 10))
        return;
    static const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    // Start rounded up and end rounded down to the page size: with 4 KiB pages, 0x3000 bytes at
    // 0x1010 advise [0x2000, 0x4000).
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    // Only whole pages inside the block; a kernel without the advice (or
    // short of memory) leaves them to fault as usual.
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

void* mapHugeAligned(std::size_t length) noexcept {
    // One huge page of slack guarantees an aligned start inside the mapping.
    void* raw = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    // Aligned to a huge page, so every 2 MiB of it can be one; the slack around it goes back.
    const auto first = reinterpret_cast<std::uintptr_t>(raw);
    // A mapping 1 MiB past a 2 MiB boundary gets base 1 MiB higher; that leading 1 MiB and the 1
    // MiB past base + length are unmapped.
    const std::uintptr_t base = (first + kHugePage - 1) & ~(kHugePage - 1);
    if (base > first)
        ::munmap(raw, base - first);
    const std::uintptr_t end = first + length + kHugePage;
    if (end > base + length)
        ::munmap(reinterpret_cast<void*>(base + length), end - (base + length));
    ::madvise(reinterpret_cast<void*>(base), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(base);
}

PageBuffer::PageBuffer(std::size_t bytes) : m_size(bytes) {
    if (bytes < kMapped) {
        // calloc zero-fills; a size of 0 still asks for 1 byte, so data() is non-null.
        m_data = static_cast<char*>(std::calloc(bytes ? bytes : 1, 1));
        if (!m_data)
            throw std::bad_alloc();
        return;
    }
    // 600 KiB rounds up to 2 MiB; the checks catch wraparound of the rounding and of adding the
    // slack.
    const std::size_t length = (bytes + kHugePage - 1) & ~(kHugePage - 1);
    if (length < bytes || length + kHugePage < length)
        throw std::bad_alloc();
    void* base = mapHugeAligned(length);
    if (!base)
        throw std::bad_alloc();
    m_data = static_cast<char*>(base);
    // m_size keeps the requested bytes; m_mapped keeps the mapped length that munmap needs.
    m_mapped = length;
}

PageBuffer::PageBuffer(PageBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_mapped(std::exchange(other.m_mapped, 0)) {}

PageBuffer& PageBuffer::operator=(PageBuffer&& other) noexcept {
    // A self-move is left alone; otherwise the current block is freed before taking over.
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mapped = std::exchange(other.m_mapped, 0);
    }
    return *this;
}

PageBuffer::~PageBuffer() {
    release();
}

void PageBuffer::release() {
    if (m_mapped)
        ::munmap(m_data, m_mapped);
    else
        std::free(m_data);
    m_data = nullptr;
    // Afterwards the buffer is empty, as if default-constructed.
    m_size = m_mapped = 0;
}

} // namespace cm
