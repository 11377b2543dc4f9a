/*
 * Runs a thrown stick from lit fuse to blast. Awake fixes the reach multiplier from the upgrade
 * level, Throw detaches the stick and starts a path tween, and the tween's completion calls
 * Explode, which spawns the blast, reports its radius to the player's fade controller and destroys
 * the stick.
 */
#include "game/gameplay/ThrowableBomb.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/TransformTweens.h"
#include "game/control/AudioSourceWrapper.h"
#include "game/gameplay/SphereReach.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerFadeController.h"
#include "game/vehicle/ScriptableUpgrade.h"

namespace game {

void ThrowableBomb::Declare(engine::Declaration<ThrowableBomb>& d) {
    d.Inherit<CollectablePiece>();
    d.Field("explodeObject", &ThrowableBomb::explodeObject);
    d.Field("sparkSystem", &ThrowableBomb::sparkSystem);
    d.Field("throwCurve", &ThrowableBomb::throwCurve);
    d.Field("radiusUpgrade", &ThrowableBomb::radiusUpgrade);
    d.Field("wrapper", &ThrowableBomb::wrapper);
}

void ThrowableBomb::Awake() {
    // Without an upgrade asset the level is 0 and the multiplier 1; level 4 gives 1 + 0.05 * 4 =
    // 1.2.
    const int level = radiusUpgrade ? radiusUpgrade->GetUpgradeLevel() : 0;
    radiMultiplier = 1.0f + kRadiusPerLevel * static_cast<float>(level);
}

void ThrowableBomb::ActivateSpark() {
    // The throw takes the stick from its pile: a jump into the pile that still runs would pull it back.
    KillCollectionMove();
    if (sparkSystem) {
        sparkSystem->Play(true);
    }
    if (wrapper) {
        wrapper->Play();
    }
}

void ThrowableBomb::Throw(const std::vector<engine::Vector3>& path) {
    engine::Transform& transform = GetTransform();
    transform.SetParent(nullptr, true);
    // The callback holds a reference instead of a bare this, so a stick destroyed in flight is not
    // exploded afterwards.
    engine::Ref<ThrowableBomb> self(this);
    // Being speed based, the tween reads kThrowSpeed as units per second, not as a duration: a
    // path of 36 units takes 2 seconds.
    flight = engine::DOPath(transform, path, kThrowSpeed, engine::CurveType::Linear, kPathResolution)
                 .SetSpeedBased()
                 .SetEase(throwCurve)
                 .OnComplete([self] {
                     if (self) {
                         self->Explode();
                     }
                 });
}

void ThrowableBomb::Explode() {
    if (exploded) {
        return;
    }
    exploded = true;
    engine::Transform& transform = GetTransform();
    if (const engine::Template* blast = explodeObject.Get()) {
        engine::GameObject* made = engine::Instantiate(*blast, transform.Position(), transform.Rotation());
        // Measured before the blast is scaled below, so the multiplier enters once: a reach of 2
        // with multiplier 1.2 gives 1.2 * 2 * 2 = 4.8.
        radi = radiMultiplier * 2.0f * SphereReach(*made);
        if (PlayerController* player = PlayerController::Instance()) {
            if (PlayerFadeController* fade = player->GetPlayerFadeController()) {
                fade->OnExplosionActivated(radi, transform.Position());
            }
        }
        engine::Transform& blastTransform = made->GetTransform();
        blastTransform.SetLocalScale(blastTransform.LocalScale() * radiMultiplier);
    }
    engine::Object::Destroy(&GetGameObject());
}

} // namespace game
