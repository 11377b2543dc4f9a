#pragma once

#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

/// Maps the objects and components of a copied tree to their copies, so that references inside the
/// tree point into the copy and references outside it stay as they are.
class CopyContext {
public:
    /// Records that the copy of an original is the given object.
    void Map(const Object* original, Object* copy) { copies_[original] = copy; }
    /// The copy of an object inside the tree, or the object itself when it lies outside.
    Object* Remap(Object* object) const {
        auto found = copies_.find(object);
        return found != copies_.end() ? found->second : object;
    }

private:
    std::unordered_map<const Object*, Object*> copies_;
};

} // namespace engine
