#include "platform/files/page_memory.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace cm {

void prefaultPages(void* data, std::size_t bytes) {
    // Small blocks usually come from memory the allocator has touched before.
    if (!data || bytes < (std::size_t(256) << 10))
        return;
    static const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    // Only whole pages inside the block; a kernel without the advice (or
    // short of memory) leaves them to fault as usual.
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

} // namespace cm
