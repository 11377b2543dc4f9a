#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

/// The live components of an object in order, walked in place (no copy, no allocation). A walk covers the
/// components there when it began; one destroyed during the walk is skipped.
class ComponentRange {
public:
    using List = std::vector<std::unique_ptr<Component>>;

    /// Steps over the live components by index, so additions during a walk do not invalidate it.
    class Iterator {
    public:
        /// Starts at the index and moves on to the first live component before the end.
        Iterator(const List& list, std::size_t index, std::size_t end)
            : list_(&list), index_(index), end_(end) {
            SkipDead();
        }
        /// The component at the current place.
        Component* operator*() const { return (*list_)[index_].get(); }
        /// Moves on to the next live component.
        Iterator& operator++() {
            ++index_;
            SkipDead();
            return *this;
        }
        /// Equal at the same place.
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        void SkipDead() {
            while (index_ < end_ && (index_ >= list_->size() || (*list_)[index_]->destroyed_)) {
                index_ = index_ >= list_->size() ? end_ : index_ + 1;
            }
        }

        const List* list_;
        std::size_t index_;
        std::size_t end_;
    };

    /// The range over the list as it stands.
    explicit ComponentRange(const List& list) : list_(&list), end_(list.size()) {}

    /// The first live component.
    Iterator begin() const { return Iterator(*list_, 0, end_); }
    /// Past the last component of the walk.
    Iterator end() const { return Iterator(*list_, end_, end_); }
    /// The number of live components.
    std::size_t size() const {
        std::size_t count = 0;
        for (Iterator at = begin(); at != end(); ++at) {
            ++count;
        }
        return count;
    }

private:
    const List* list_;
    std::size_t end_;
};

} // namespace engine
