#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// The C allocator is counted too where the C library lets a program replace it (glibc without
// a sanitizer, which keeps the allocator for itself, and emscripten's libc, whose malloc is
// weak): C libraries and SDL allocate with malloc.
#if (defined(__GLIBC__) || defined(__EMSCRIPTEN__)) && !defined(__SANITIZE_ADDRESS__)
#define TUMBLEROOST_COUNT_C_ALLOCATIONS 1
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}
#endif

namespace {

std::atomic<long> g_allocations{0};

void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}

void* Allocate(std::size_t size, std::size_t alignment) {
    Count();
    size = size == 0 ? 1 : size;
    // aligned_alloc wants a size that is a multiple of the alignment.
#ifdef TUMBLEROOST_COUNT_C_ALLOCATIONS
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : __libc_malloc(size);
#else
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
#endif
    if (!p) {
        throw std::bad_alloc();
    }
    return p;
}

}  // namespace

#ifdef TUMBLEROOST_COUNT_C_ALLOCATIONS
extern "C" {
void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    Count();
    return __libc_realloc(p, size);
}
}
#endif

bool AllocationCounter::CountsCAllocations() {
#ifdef TUMBLEROOST_COUNT_C_ALLOCATIONS
    return true;
#else
    return false;
#endif
}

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
