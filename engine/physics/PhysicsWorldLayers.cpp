/*
 * Keeps the 32 layer names, the table of which layers collide, and gravity. The table is one
 * 32-bit mask per layer, and both layers of a pair are written together, so a lookup may start
 * from either one. Setters given a layer outside 0 to 31 log a warning and change nothing.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// ---- layers and settings --------------------------------------------------------------------------

int PhysicsWorld::NameToLayer(std::string_view name) const {
    // An empty name would otherwise match the first layer that has no name.
    if (name.empty()) {
        return -1;
    }
    for (int layer = 0; layer < 32; ++layer) {
        if (layerNames_[layer] == name) {
            return layer;
        }
    }
    return -1;
}

std::string PhysicsWorld::LayerToName(int layer) const {
    return layer >= 0 && layer < 32 ? layerNames_[layer] : std::string();
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) {
        Log::Format(LogLevel::Warning, "Physics: layer {} is not between 0 and 31", layer);
        return;
    }
    layerNames_[layer] = std::move(name);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Format(LogLevel::Warning, "Physics: layers {} and {} are not both between 0 and 31", a, b);
        return;
    }
    // For layers 3 and 5 this changes bit 5 of mask 3 and bit 3 of mask 5. With a equal to b it
    // governs collisions within that one layer.
    if (ignore) {
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    } else {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    }
    for (Collider* collider : colliders_) {
        if (collider->layer_ == a || collider->layer_ == b) {
            MarkDirty(*collider);
        }
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        return false;
    }
    return (layerMasks_[a] & (1u << b)) == 0;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity));
    // Bullet's world call passes over sleeping bodies, so dynamic bodies that use gravity are also
    // given the new value directly.
    for (Rigidbody* body : bodies_) {
        if (body->useGravity_ && !body->kinematic_) {
            body->body_->setGravity(ToBt(gravity));
        }
    }
}

} // namespace engine
