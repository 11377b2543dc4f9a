#pragma once

namespace engine {
class GameObject;
}

namespace game {

/// The world radius of the sphere collider on an object: its radius times the largest axis of the
/// object's world scale; 0 without one.
float SphereReach(const engine::GameObject& object);

} // namespace game
