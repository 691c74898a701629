// Steady play must not allocate. This program's global allocator counts allocations while
// a test switches counting on; otherwise it is plain malloc and free.
#include "../../bench/BusyScene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* Allocate(std::size_t size, std::size_t alignment) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    }
    size = size == 0 ? 1 : size;
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    if (!p) {
        throw std::bad_alloc();
    }
    return p;
}

// Counts the allocations made while it lives.
class AllocationCount {
public:
    AllocationCount() {
        g_allocations = 0;
        g_counting = true;
    }
    ~AllocationCount() { g_counting = false; }
    long value() const { return g_allocations.load(); }
};

}  // namespace

// GCC pairs the inlined malloc of operator new with a delete expression and would warn
// about free().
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

namespace {

TEST(AllocationTest, CounterSeesAllocations) {
    static std::unique_ptr<long> kept;
    AllocationCount count;
    kept = std::make_unique<long>(1);
    EXPECT_EQ(count.value(), 1);
}

TEST(AllocationTest, SteadyFramesOfABusySceneAllocateNothing) {
    engine::Host host;
    BusyScene::Build(host);
    ASSERT_EQ(host.tweens().activeCount(), static_cast<size_t>(BusyScene::kTweens));
    // Long enough for every tween to have turned at both ends at least once.
    host.Step(120);
    const engine::Vec3 before = host.scene().objects().front()->transform().localPosition();

    AllocationCount count;
    host.Step(100);
    EXPECT_EQ(count.value(), 0);
    EXPECT_NE(host.scene().objects().front()->transform().localPosition(), before)
        << "the scene really moved";
}

}  // namespace
