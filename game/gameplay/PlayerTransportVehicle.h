#pragma once

#include <optional>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Declaration.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/interfaces/ITutorialReceiver.h"

namespace engine {
class Collider;
} // namespace engine

namespace game {

/// The helicopter pad between the level and the bonus zone: standing on it for 2 s flies the player to
/// the other end, landing at the zone first and back at the start the next time.
class PlayerTransportVehicle : public engine::Behaviour, public ITutorialReceiver {
public:
    /// Seconds on the pad before take-off.
    static constexpr float TotalPlayerInZoneTimer = 2.0f;
    /// Seconds after a landing during which the pad ignores the player.
    static constexpr float kReentryDelay = 0.5f;
    /// Height and count of the jumps into the seat and onto the ground.
    static constexpr float kJumpPower = 1.5f;
    static constexpr int kJumps = 1;
    /// Seconds to turn the player upright in the seat.
    static constexpr float kSeatTurnSeconds = 0.2f;

    /// Raised when a flight starts.
    engine::Event<> OnTravel;
    /// Level data: the player's seat, the landing points at the start and at the zone, the flight's
    /// animator (trigger "Transport") and the take-off fill bars.
    engine::Ref<engine::Transform> playerPositionTransform;
    engine::Ref<engine::Transform> dropoffStartTransform;
    engine::Ref<engine::Transform> dropoffDestinationTransform;
    engine::Ref<engine::Animator> anim;
    std::vector<engine::Ref<engine::Slider>> fillSliders;
    /// Boarding and landing: eases and jump times (seconds).
    engine::Ease inEase = engine::Ease::OutExpo;
    engine::Ease outEase = engine::Ease::OutExpo;
    float inDuration = 1.0f;
    float outDuration = 1.0f;

    /// Completed flights.
    int MovementOn() const { return movementOn; }
    /// Seconds on the pad.
    float PlayerInZoneTimer() const { return playerInZoneTimer; }
    /// A flight runs.
    bool IsTraveling() const { return transportTask.has_value(); }

    /// Starts a flight (returns at once; nothing while one runs).
    engine::Task<> TransportVehicle();
    /// Animation event at the end of the flight.
    void OnMotionCompleted();
    /// Animation event at the end of the helicopter's arrival: the zone lets the vehicle go.
    void OnHelicopterEntranceAnimationCompleted();

    engine::Transform* TargtetTransform() override { return &GetTransform(); }
    float YOffsetUsed() const override { return 0.0f; }

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Declare(engine::Declaration<PlayerTransportVehicle>& d);

private:
    static bool IsPlayerBody(const engine::Collider& other);
    void SetFill(float value);

    int movementOn = 0;
    float playerInZoneTimer = 0.0f;
    float delayActivate = 0.0f;
    std::optional<engine::TaskCompletionSource<bool>> transportTask;
    int numItemsInZone = 0;
    bool failureReported = false;
};

} // namespace game
