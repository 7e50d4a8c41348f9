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

// Pooled colliders wait inactive until the track needs them. After the run's reserve, their first
// activation takes nothing from the system heap; once they have been in the world, leaving and
// rejoining reuses their blocks.
TEST_F(BulletHeapWorldTest, PooledCollidersJoinAndRejoinTheWorldWithoutTheSystemHeap) {
    SceneObject* pool = scene().CreateObject("pool");
    pool->SetActive(false);
    std::vector<SceneObject*> items;
    for (int i = 0; i < 40; ++i) {
        SceneObject* o = Box("box", Vector3(float(i), 0, 0), Vector3(1.f), 0, pool);
        items.push_back(o);
    }
    const PhysicsWorld::Census census = PhysicsWorld::CountScenes();
    world_->Reserve(census.colliders, census.bodies, census.joining);
    const std::uint64_t fresh = BulletHeap::FreshBlocks();
    const std::uint64_t handedOut = BulletHeap::Allocations();
    pool->SetActive(true);
    Step();
    ASSERT_EQ(world_->colliderCount(), items.size());
    for (int i = 0; i < 5; ++i) {
        for (SceneObject* o : items) o->SetActive(false);
        Step();
        for (SceneObject* o : items) o->SetActive(true);
        Step();
    }
    EXPECT_GT(BulletHeap::Allocations(), handedOut);  // the world did allocate: through the heap
    EXPECT_EQ(BulletHeap::FreshBlocks(), fresh);
}

}  // namespace
