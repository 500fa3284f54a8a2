#include "failing_allocator.h"

#include <cstdlib>
#include <new>

namespace kestrune::testing {
std::atomic<long> allocations_left{-1};
}

// GCC inlines these into their callers and then takes the free() below for
// the release of memory from an ordinary operator new, which it is not: both
// sides go through malloc here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    using kestrune::testing::allocations_left;
    if (allocations_left.load(std::memory_order_relaxed) >= 0 && allocations_left.fetch_sub(1) <= 0)
        throw std::bad_alloc();
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
// The no-throw form too (std::stable_sort asks for its buffer with it): the
// memory of every form must come from the same place as the deletes free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    using kestrune::testing::allocations_left;
    if (allocations_left.load(std::memory_order_relaxed) >= 0 && allocations_left.fetch_sub(1) <= 0)
        return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
