#include "engine/core/SlotPool.h"

#include <new>

namespace engine {

namespace {

// Slots per block: large enough that a level's bodies fit in a few blocks, small enough that a level
// with a handful of bodies does not hold much.
constexpr std::size_t kSlotsPerBlock = 256;

} // namespace

SlotPool::SlotPool(std::size_t size, std::size_t alignment)
    : stride_((size + alignment - 1) / alignment * alignment), alignment_(alignment) {}

SlotPool::~SlotPool() {
    for (void* block : blocks_) {
        ::operator delete(block, std::align_val_t(alignment_));
    }
}

void* SlotPool::Take() {
    std::lock_guard lock(mutex_);
    if (free_.empty()) {
        auto* block = static_cast<unsigned char*>(
            ::operator new(stride_* kSlotsPerBlock, std::align_val_t(alignment_)));
        blocks_.push_back(block);
        // Handed out from the block's start: the last slot is taken last.
        for (std::size_t i = kSlotsPerBlock; i-- > 0;) {
            free_.push_back(block + i * stride_);
        }
    }
    void* slot = free_.back();
    free_.pop_back();
    return slot;
}

void SlotPool::Give(void* slot) {
    std::lock_guard lock(mutex_);
    free_.push_back(slot);
}

} // namespace engine
