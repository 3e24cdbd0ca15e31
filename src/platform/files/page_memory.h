#pragma once
// Memory for large buffers that are filled at once (a file's bytes, a
// table): pages are costly to fault in one by one, far more so in a
// virtual machine, so such blocks are mapped in one call or put on huge
// pages.
#include <cstddef>

namespace cm {

// Maps the whole pages of a fresh, large allocation in one call before it
// is written. Best effort: does nothing for small blocks or where the
// system cannot.
void prefaultPages(void* data, std::size_t bytes);

// A private anonymous mapping of length bytes (a multiple of the huge page
// size) starting on a huge-page boundary, with huge pages asked for; null
// when the system refuses. Undone by munmap(p, length). Allocates nothing
// on the heap, so an allocator may call it.
void* mapHugeAligned(std::size_t length) noexcept;
inline constexpr std::size_t kHugePageSize = std::size_t(2) << 20;

// A zero-filled block of a fixed size; from 512 KiB on, mapped on its own
// and aligned so the system may back it with huge pages.
class PageBuffer {
public:
    PageBuffer() = default;
    // Throws std::bad_alloc when the memory cannot be had.
    explicit PageBuffer(std::size_t bytes);
    PageBuffer(PageBuffer&& other) noexcept;
    PageBuffer& operator=(PageBuffer&& other) noexcept;
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;
    ~PageBuffer();

    char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    void release();

    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_mapped = 0; // 0: from malloc
};

} // namespace cm
