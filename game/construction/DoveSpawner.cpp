/*
 * Turns an authored request into an occasional dove, placed at this spot with a random heading.
 * The take-off time is static, so one dove starts the pause for all spots.
 */
#include "game/construction/DoveSpawner.h"

#include "engine/assets/Template.h"
#include "engine/core/ProcessStateRegistry.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/scene/Instantiate.h"

namespace game {

namespace {
constexpr float kFullTurnDegrees = 360.0f;

const bool doveSpawnerRegistered =
    engine::ProcessStateRegistry::Register("DoveSpawner", &DoveSpawner::ResetProcessState);
} // namespace

void DoveSpawner::Declare(engine::Declaration<DoveSpawner>& d) {
    d.Field("dovePrefab", &DoveSpawner::dovePrefab);
    d.Operation("TrySpawn", &DoveSpawner::TrySpawn);
}

void DoveSpawner::TrySpawn() {
    const float now = engine::Time::ScaledTime();
    // After a take-off at 10 s, requests up to and including 13 s are refused; the chance is drawn
    // only once the pause is over.
    if (now <= lastFlapTime + kFlapPauseSeconds || engine::Random::Value() >= kFlapChance || !dovePrefab) {
        return;
    }
    engine::Quaternion turn =
        engine::Quaternion::AngleAxis(engine::Random::Range(0.0f, kFullTurnDegrees), engine::Vector3::Up());
    engine::Instantiate(*dovePrefab, GetTransform().Position(), turn);
    lastFlapTime = now;
}

} // namespace game
