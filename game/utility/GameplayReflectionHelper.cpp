/*
 * Turns a bounce off a surface into a limited change of heading: only the side and size of the
 * reflection's angle are used, and the result keeps the length of worldForward, not of inVector.
 */
#include "game/utility/GameplayReflectionHelper.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace game {

engine::Vector3 GameplayReflectionHelper::ReflectVector(const engine::Vector3& inVector,
                                                        const engine::Vector3& normalVector,
                                                        const engine::Vector3& worldForward) {
    const engine::Vector3 flat = engine::Vector3::Normalize({normalVector.x, 0.0f, normalVector.z});
    const engine::Vector3 reflected = engine::Vector3::Reflect(inVector, flat);
    // With inVector and worldForward both (0, 0, 1) and a flat normal of (0.71, 0, -0.71), the
    // reflection is (1, 0, 0), 90 degrees off, and the clamp leaves 25 to that side.
    const float angle = engine::Mathf::Clamp(
        engine::Vector3::SignedAngle(worldForward, reflected, engine::Vector3::Up()), -kMaxTurn, kMaxTurn);
    return engine::Quaternion::AngleAxis(angle, engine::Vector3::Up()) * worldForward;
}

} // namespace game
