#include "engine/physics/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ENGINE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ENGINE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ENGINE_POISON(p, n) ((void)(p), (void)(n))
#define ENGINE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {

// Every block starts with a header of this size, so what follows it keeps Bullet's 16-byte alignment.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kSmallest = 16;
// Classes are powers of two from kSmallest; larger blocks (big arrays, grown once) go straight to malloc.
constexpr int kClasses = 17;  // up to 1 MiB
constexpr std::uint32_t kDirect = 0xffffffffu;

struct Header {
    std::uint32_t sizeClass;
    std::uint32_t offset;  // from the malloc'ed base to this header
    // The free list runs through headers, which are never poisoned, so the leak checker can follow it.
    Header* next;
};
static_assert(sizeof(Header) <= kHeader);

struct Heap {
    std::mutex mutex;
    std::array<Header*, kClasses> free{};
    std::array<std::size_t, kClasses> freeCount{};
    std::atomic<std::uint64_t> fresh{0};
    std::atomic<std::uint64_t> handedOut{0};
};

Heap& TheHeap() {
    // Never destroyed: Bullet objects with static lifetime may free after other statics are gone.
    static Heap* heap = new Heap;
    return *heap;
}

int ClassOf(std::size_t size) {
    const std::size_t rounded = std::bit_ceil(size < kSmallest ? kSmallest : size);
    return std::countr_zero(rounded) - std::countr_zero(kSmallest);
}

std::size_t ClassSize(int sizeClass) { return kSmallest << sizeClass; }

Header* HeaderOf(void* block) { return reinterpret_cast<Header*>(static_cast<char*>(block) - kHeader); }

void* AlignedAllocate(std::size_t size, int alignment) { return BulletHeap::Allocate(size, alignment); }
void AlignedFree(void* block) { BulletHeap::Free(block); }

const bool installed = (BulletHeap::Install(), true);

}  // namespace

void BulletHeap::Install() {
    // The heap is made here, before main, so a later first use allocates nothing.
    static const bool once = (TheHeap(), btAlignedAllocSetCustomAligned(AlignedAllocate, AlignedFree), true);
    (void)once;
    (void)installed;
}

std::uint64_t BulletHeap::FreshBlocks() { return TheHeap().fresh.load(std::memory_order_relaxed); }

std::uint64_t BulletHeap::Allocations() { return TheHeap().handedOut.load(std::memory_order_relaxed); }

void BulletHeap::Reserve(std::size_t size, std::size_t count) {
    const int sizeClass = ClassOf(size);
    if (sizeClass >= kClasses) return;
    for (;;) {
        {
            std::lock_guard lock(TheHeap().mutex);
            if (TheHeap().freeCount[sizeClass] >= count) return;
        }
        Free(FreshBlock(sizeClass, ClassSize(sizeClass), kHeader));
    }
}

void* BulletHeap::Allocate(std::size_t size, int alignment) {
    Heap& heap = TheHeap();
    heap.handedOut.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align = alignment > int(kHeader) ? std::size_t(alignment) : kHeader;
    const int sizeClass = align == kHeader ? ClassOf(size) : kClasses;
    if (sizeClass >= kClasses) return FreshBlock(kClasses, size, align);
    {
        std::lock_guard lock(heap.mutex);
        if (Header* header = heap.free[sizeClass]) {
            heap.free[sizeClass] = header->next;
            --heap.freeCount[sizeClass];
            char* block = reinterpret_cast<char*>(header) + kHeader;
            ENGINE_UNPOISON(block, ClassSize(sizeClass));
            return block;
        }
    }
    return FreshBlock(sizeClass, ClassSize(sizeClass), align);
}

void* BulletHeap::FreshBlock(int sizeClass, std::size_t bytes, std::size_t align) {
    // Header first, then the caller's bytes at the wanted alignment.
    char* base = static_cast<char*>(std::malloc(bytes + align + kHeader));
    if (!base) throw std::bad_alloc();
    TheHeap().fresh.fetch_add(1, std::memory_order_relaxed);
    const auto start = reinterpret_cast<std::uintptr_t>(base) + kHeader;
    char* block = base + ((start + align - 1) / align * align - reinterpret_cast<std::uintptr_t>(base));
    Header* header = HeaderOf(block);
    header->sizeClass = sizeClass < kClasses ? std::uint32_t(sizeClass) : kDirect;
    header->offset = std::uint32_t(reinterpret_cast<char*>(header) - base);
    return block;
}

void BulletHeap::Free(void* block) {
    if (!block) return;
    Header* header = HeaderOf(block);
    if (header->sizeClass == kDirect) {
        std::free(reinterpret_cast<char*>(header) - header->offset);
        return;
    }
    Heap& heap = TheHeap();
    std::lock_guard lock(heap.mutex);
    ENGINE_POISON(block, ClassSize(header->sizeClass));
    header->next = heap.free[header->sizeClass];
    heap.free[header->sizeClass] = header;
    ++heap.freeCount[header->sizeClass];
}

}  // namespace engine
