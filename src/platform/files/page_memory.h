#pragma once
// Maps the pages of a fresh, large allocation in one call before it is
// written: touched one by one, each page faults on its own, which costs
// several times more (far more again in a virtual machine).
#include <cstddef>

namespace cm {

// Best effort: does nothing for small blocks or where the system cannot.
void prefaultPages(void* data, std::size_t bytes);

} // namespace cm
