/*
 * Finds the touched object through its collider, whose full type is needed here.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace engine {

GameObject& Collision::GetGameObject() const {
    // Requires collider_ to be set; it starts null.
    return collider_->GetGameObject();
}

} // namespace engine
