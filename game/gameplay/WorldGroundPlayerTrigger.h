#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/serialization/Declaration.h"

namespace game {

class PlayerController;

/// The pad sensor for the player driving onto a pad: on when the vehicle's body enters the pad's
/// trigger, off only once the player root has left a slightly larger box, so the pad does not flicker
/// at its edge.
class WorldGroundPlayerTrigger : public engine::Behaviour {
public:
    /// Raised true on activation, false on release.
    engine::Event<bool> OnActivationStatusChanged;
    /// Owners switch the pad off with false.
    bool CanBeActivated = true;
    bool IsActive = false;
    /// Set with IsActive; owners read it.
    bool PlayerInZone = false;
    /// While true the pad is not released, even with the player gone.
    bool IsLocked = false;

    /// Keeps the pad from activating or releasing for 0.1 s.
    void ClearColliders();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Declare(engine::Declaration<WorldGroundPlayerTrigger>& d) {
        d.Field("CanBeActivated", &WorldGroundPlayerTrigger::CanBeActivated);
        d.Field("IsLocked", &WorldGroundPlayerTrigger::IsLocked);
    }

private:
    engine::Ref<engine::Collider> col;
    engine::Bounds b;
    engine::Bounds bUsed;
    engine::Ref<PlayerController> player;
    float delayRetriggerTimer = 0.0f;
};

} // namespace game
