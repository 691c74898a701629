// Steady play must not allocate. This program counts its allocations through the
// benchmarks' replaced global allocator.
#include "../../bench/BusyScene.h"
#include "../../bench/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

TEST(AllocationTest, CounterSeesAllocations) {
    static std::unique_ptr<long> kept;
    AllocationCounter count;
    kept = std::make_unique<long>(1);
    EXPECT_EQ(count.count(), 1);
}

TEST(AllocationTest, CounterSeesCAllocations) {
    if (!AllocationCounter::CountsCAllocations()) {
        GTEST_SKIP() << "the sanitizer keeps the C allocator";
    }
    static void* volatile kept = nullptr;
    AllocationCounter count;
    kept = std::malloc(16);
    kept = std::realloc(kept, 64);
    std::free(kept);
    kept = std::calloc(4, 8);
    std::free(kept);
    EXPECT_EQ(count.count(), 3);
}

TEST(AllocationTest, SteadyFramesOfABusySceneAllocateNothing) {
    engine::Host host;
    BusyScene::Build(host);
    ASSERT_EQ(host.tweens().activeCount(), static_cast<size_t>(BusyScene::kTweens));
    // Long enough for every tween to have turned at both ends at least once.
    host.Step(120);
    const engine::Vec3 before = host.scene().objects().front()->transform().localPosition();

    AllocationCounter count;
    host.Step(100);
    EXPECT_EQ(count.count(), 0);
    EXPECT_NE(host.scene().objects().front()->transform().localPosition(), before)
        << "the scene really moved";
}

}  // namespace
