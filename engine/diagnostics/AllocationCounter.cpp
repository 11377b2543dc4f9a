/*
 * Replaces the global operator new and delete and Bullet's allocator with counting versions over
 * the C heap. The throwing forms of new go through Allocate or AllocateAligned, and the nothrow
 * forms wrap the same two helpers, so each request is counted once whichever form is used.
 * Bullet's blocks have a counter of their own, and the AllocationCounter methods only read the
 * totals.
 */
#include "engine/diagnostics/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace {

// Relaxed order is enough for these totals: no increment is lost, but a reader may not conclude
// anything about other memory from them.
std::atomic<std::int64_t> heapAllocations{0};
std::atomic<std::int64_t> bulletAllocations{0};
// Needs no atomic, since each thread touches only its own copy; Bullet's allocations are not
// included.
thread_local std::int64_t threadAllocations = 0;

void* Allocate(std::size_t size) {
    // Counted before the attempt, so a request that fails and throws is in the totals as well.
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocations;
    // malloc(0) may return null, which would look like a failure here, while operator new must
    // give a real pointer for size 0; hence at least one byte.
    if (void* p = std::malloc(size != 0 ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocations;
    const auto a = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 20
    // bytes at alignment 16 become (20 + 15) / 16 * 16 = 32.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) {
        return p;
    }
    throw std::bad_alloc();
}

void* BulletAllocate(std::size_t size) {
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    // Calls malloc directly rather than operator new, so a Bullet block is not counted in the heap
    // total too and Total can add the two.
    return std::malloc(size);
}

void BulletFree(void* p) {
    std::free(p);
}

// Bullet's allocator is switched before main, so no block it frees came from its default allocator.
const bool bulletHooked = [] {
    btAlignedAllocSetCustom(&BulletAllocate, &BulletFree);
    return true;
}();

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
// The standard library's temporary buffers take the nothrow forms; they must come from the same heap as
// the rest, or the deletes below would free what the toolchain's own operator new made.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // A nothrow form reports failure as null; an exception leaving this noexcept function would
    // end the program.
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
// Plain free serves every form of delete below, because malloc and aligned_alloc blocks are both
// released by it. Changing either allocation helper to another source means changing all of these.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace engine {

std::int64_t AllocationCounter::Heap() {
    static_cast<void>(bulletHooked);
    return heapAllocations.load(std::memory_order_relaxed);
}

std::int64_t AllocationCounter::HeapOnThisThread() {
    return threadAllocations;
}

std::int64_t AllocationCounter::Bullet() {
    return bulletAllocations.load(std::memory_order_relaxed);
}

} // namespace engine
