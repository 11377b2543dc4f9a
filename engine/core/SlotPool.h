#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

/// Storage for many objects of one size in large blocks, so that objects made one after another lie
/// side by side in memory even when other allocations come between them (the solver walks over
/// thousands of rigid bodies every step), and so that making and ending them in play does not go to the
/// heap each time. Freed slots are taken again first; blocks are kept.
class SlotPool {
public:
    /// A pool of slots of the given size and alignment (a power of two).
    SlotPool(std::size_t size, std::size_t alignment);
    ~SlotPool();
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;

    /// Uninitialised storage for one object.
    void* Take();
    /// Returns storage from Take (its object already destroyed).
    void Give(void* slot);

private:
    std::size_t stride_;
    std::size_t alignment_;
    std::vector<void*> blocks_;
    std::vector<void*> free_;
    std::mutex mutex_;
};

} // namespace engine
