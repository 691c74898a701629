#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations{0};

void* Allocate(std::size_t size, std::size_t alignment) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    size = size == 0 ? 1 : size;
    // aligned_alloc wants a size that is a multiple of the alignment.
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    if (!p) {
        throw std::bad_alloc();
    }
    return p;
}

}  // namespace

AllocationCounter::AllocationCounter() : m_start(g_allocations.load()) {}

long AllocationCounter::count() const {
    return g_allocations.load() - m_start;
}

double AllocationCounter::PerIteration(int64_t iterations) const {
    return static_cast<double>(count()) / static_cast<double>(iterations);
}

// The replaced global allocator counts every allocation of the program. GCC pairs the
// inlined malloc of operator new with a delete expression and would warn about free().
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    return Allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
