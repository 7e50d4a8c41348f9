#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Bullet's allocations go through here. Freed blocks are kept on free lists by size and handed out
// again, so pooled colliders that leave and rejoin the world in steady play (their broadphase proxies
// and tree nodes) cost no call to malloc once the busiest moment has been seen. Installed before main
// and never removed: a block must be freed by the allocator that made it.
class BulletHeap {
public:
    // Idempotent; also runs from a static initialiser, before any Bullet object can exist.
    static void Install();
    // Blocks taken from the system heap since start: flat in steady play.
    static std::uint64_t FreshBlocks();
    // Blocks handed out, recycled or fresh.
    static std::uint64_t Allocations();

    // Makes sure at least count blocks of this size wait on the free list, so as many objects can join
    // the world later without the system heap.
    static void Reserve(std::size_t size, std::size_t count);

    static void* Allocate(std::size_t size, int alignment);
    static void Free(void* block);

private:
    // A block from the system heap of a size class at an alignment; past the last class, one of its own.
    static void* FreshBlock(int sizeClass, std::size_t bytes, std::size_t align);
};

}  // namespace engine
