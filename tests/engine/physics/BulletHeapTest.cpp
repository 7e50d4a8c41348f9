#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/BulletHeap.h"

using namespace engine;

namespace {

bool AlignedTo(const void* p, std::uintptr_t alignment) {
    return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

TEST(BulletHeapTest, FreedBlocksComeBackAlignedAndOnlyNewSizesOrOversizedOnesGoToTheSystem) {
    struct Case {
        std::size_t size;
        int alignment;
    };
    // Under a class, at a class, over the largest class, and wider than the header's alignment.
    for (const Case c : {Case{1, 16}, Case{48, 16}, Case{64, 16}, Case{3u << 20, 16}, Case{100, 64}}) {
        SCOPED_TRACE(::testing::Message() << c.size << " bytes at " << c.alignment);
        void* first = BulletHeap::Allocate(c.size, c.alignment);
        ASSERT_TRUE(AlignedTo(first, std::uintptr_t(c.alignment)));
        static_cast<char*>(first)[c.size - 1] = 1;  // every byte asked for is usable
        BulletHeap::Free(first);
        const std::uint64_t fresh = BulletHeap::FreshBlocks();
        void* again = BulletHeap::Allocate(c.size, c.alignment);
        EXPECT_TRUE(AlignedTo(again, std::uintptr_t(c.alignment)));
        const bool recycled = c.size <= (1u << 20) && c.alignment <= 16;
        EXPECT_EQ(BulletHeap::FreshBlocks() - fresh, recycled ? 0u : 1u);
        if (recycled) {
            EXPECT_EQ(again, first);
        }
        BulletHeap::Free(again);
    }
    BulletHeap::Free(nullptr);
}

using BulletHeapWorldTest = PhysicsFixture;

// Pooled colliders leave the world when their object is put away and rejoin when it is reused: once
// the busiest set has been seen, doing it again takes nothing from the system heap.
TEST_F(BulletHeapWorldTest, CollidersLeavingAndRejoiningTheWorldReuseTheirBlocks) {
    std::vector<SceneObject*> pool;
    for (int i = 0; i < 40; ++i)
        pool.push_back(i % 2 ? Box("box", Vector3(float(i), 0, 0))
                             : Ball("ball", Vector3(float(i), 0, 2), 0.5f));
    auto cycle = [&] {
        for (SceneObject* o : pool) o->SetActive(false);
        Step();
        for (SceneObject* o : pool) o->SetActive(true);
        Step();
    };
    cycle();
    const std::uint64_t fresh = BulletHeap::FreshBlocks();
    const std::uint64_t handedOut = BulletHeap::Allocations();
    for (int i = 0; i < 5; ++i) cycle();
    EXPECT_GT(BulletHeap::Allocations(), handedOut);  // the world did allocate: through the heap
    EXPECT_EQ(BulletHeap::FreshBlocks(), fresh);
}

}  // namespace
