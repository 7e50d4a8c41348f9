#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "engine/physics/BulletHeap.h"

#ifndef TINDREL_COUNT_ALLOCATIONS
#define TINDREL_COUNT_ALLOCATIONS 1
#endif

namespace {

// Constant-initialised, so allocations made during static initialisation count too.
constinit std::atomic<std::uint64_t> allocations{0};

}  // namespace

namespace Tindrel {

bool AllocationCounter::Enabled() { return TINDREL_COUNT_ALLOCATIONS != 0; }

// Bullet allocates with malloc, not operator new; its fresh blocks count as well.
std::uint64_t AllocationCounter::Count() {
    return allocations.load(std::memory_order_relaxed) + engine::BulletHeap::FreshBlocks();
}

void AllocationCounter::Scope::Report(benchmark::State& state, std::int64_t frames) const {
    if (!Enabled()) {
        state.SetLabel("allocations not counted in the sanitizer build");
        return;
    }
    const double perFrame = frames > 0 ? static_cast<double>(Allocations()) / static_cast<double>(frames) : 0;
    state.counters["allocsPerFrame"] = benchmark::Counter(perFrame);
}

}  // namespace Tindrel

#if TINDREL_COUNT_ALLOCATIONS

namespace {

// Every form of operator new ends here, so the new handler and bad_alloc behave as the standard says.
void* Allocate(std::size_t size, std::size_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (size == 0) size = 1;
    for (;;) {
        void* p = nullptr;
        if (alignment <= alignof(std::max_align_t)) {
            p = std::malloc(size);
        } else {
            // aligned_alloc wants the size to be a multiple of the alignment.
            p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
        }
        if (p) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* AllocateNoThrow(std::size_t size, std::size_t alignment) noexcept {
    try {
        return Allocate(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

constexpr std::size_t kDefault = alignof(std::max_align_t);

std::size_t Alignment(std::align_val_t alignment) { return static_cast<std::size_t>(alignment); }

}  // namespace

void* operator new(std::size_t size) { return Allocate(size, kDefault); }
void* operator new[](std::size_t size) { return Allocate(size, kDefault); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(size, kDefault);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(size, kDefault);
}
void* operator new(std::size_t size, std::align_val_t al) { return Allocate(size, Alignment(al)); }
void* operator new[](std::size_t size, std::align_val_t al) { return Allocate(size, Alignment(al)); }
void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(size, Alignment(al));
}
void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(size, Alignment(al));
}

// malloc and aligned_alloc both hand back memory that free releases.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

#endif
