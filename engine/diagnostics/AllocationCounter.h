#pragma once

#include <cstdint>

namespace engine {

/// Counts the heap allocations of a program that links it: its global operator new and Bullet's
/// allocator both count, each with one relaxed increment over malloc. Tests and benchmarks hold frames to
/// allocating nothing with it; counting is exact, so unlike timing it may be asserted.
class AllocationCounter {
public:
    /// Allocations through operator new since the program started.
    static std::int64_t Heap();
    /// Allocations through operator new on the calling thread since it started: a frame's own, apart
    /// from what the kit's and the job system's threads allocate meanwhile.
    static std::int64_t HeapOnThisThread();
    /// Allocations through Bullet's allocator since the program started.
    static std::int64_t Bullet();
    /// Both together.
    static std::int64_t Total() { return Heap() + Bullet(); }
};

} // namespace engine
