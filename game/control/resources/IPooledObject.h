#pragma once

namespace game {

/// An object that a pool hands out: told when it is spawned. It goes back to its pool by deactivating
/// itself.
class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    /// Called each time a pool hands the object out, after it is activated and placed.
    virtual void OnObjectSpawn() = 0;
};

} // namespace game
