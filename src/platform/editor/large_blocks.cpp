// The program's large C++ allocations (a huge document's text, style and
// line buffers) on transparent huge pages: one fault per 2 MiB instead of
// one per 4 KiB page, which dominates loading and rewriting such a text.
// Compiled into the executables that link cm_large_blocks; smaller blocks
// go to malloc as before.
#include "platform/files/page_memory.h"

#include <sys/mman.h>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kHugePage = cm::kHugePageSize;
constexpr std::size_t kLargeBlock = std::size_t(4) << 20;

// The live large blocks: a free reads only these few slots, and only for a
// pointer on a huge-page boundary. Start 0 = free, 1 = being filled.
struct Slot {
    std::atomic<std::uintptr_t> start{0};
    std::size_t length = 0;
};
constexpr int kSlots = 64;
Slot g_slots[kSlots];

void* largeAlloc(std::size_t n) {
    const std::size_t length = (n + kHugePage - 1) & ~(kHugePage - 1);
    if (length < n || length + kHugePage < length)
        return nullptr;
    Slot* slot = nullptr;
    for (Slot& s : g_slots) {
        std::uintptr_t expected = 0;
        if (s.start.compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) {
            slot = &s;
            break;
        }
    }
    if (!slot)
        return nullptr; // too many at once: malloc serves the rest
    void* base = cm::mapHugeAligned(length);
    if (!base) {
        slot->start.store(0, std::memory_order_release);
        return nullptr;
    }
    slot->length = length;
    slot->start.store(reinterpret_cast<std::uintptr_t>(base), std::memory_order_release);
    return base;
}

bool largeFree(void* p) {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    if (at & (kHugePage - 1))
        return false;
    for (Slot& s : g_slots) {
        if (s.start.load(std::memory_order_acquire) == at) {
            const std::size_t length = s.length;
            s.start.store(0, std::memory_order_release);
            ::munmap(p, length);
            return true;
        }
    }
    return false;
}

} // namespace

void* operator new(std::size_t n) {
    if (n >= kLargeBlock)
        if (void* p = largeAlloc(n))
            return p;
    for (;;) {
        if (void* p = std::malloc(n ? n : 1))
            return p;
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void* operator new[](std::size_t n) {
    return ::operator new(n);
}

void operator delete(void* p) noexcept {
    if (p && !largeFree(p))
        std::free(p);
}

void operator delete[](void* p) noexcept {
    ::operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    ::operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    ::operator delete(p);
}
