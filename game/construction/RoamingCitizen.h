#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class Animator;
class SkinnedMeshRenderer;
class SplineFollower;
} // namespace engine

namespace game {

class RoamingPath;
class TrampleEnvironmentItem;

/// A city dweller that walks one path to its end and goes. The vehicle knocks it dizzy; it walks on
/// 3 s after it was last let go, and keeps to the ground while it is on screen.
class RoamingCitizen : public engine::Behaviour {
public:
    /// What the citizen does.
    enum class State { Idle = 0, Walking = 1, Stunned = 2 };

    /// Walking speed along the path (units per second), the wait after a knock, and the ground probe:
    /// cast from above the head so that a slope up still meets the ground, on the ground's layer.
    static constexpr float kWalkSpeed = 2.0f;
    static constexpr float kResumeSeconds = 3.0f;
    static constexpr float kProbeHeight = 5.0f;
    static constexpr float kProbeLength = 25.0f;
    static constexpr int kGroundLayer = 3;

    /// Raised with the citizen when it has reached the end of its path and is being destroyed.
    engine::Event<RoamingCitizen*> OnEndReached;

    /// Follows a path from its start; an idle citizen starts walking.
    void StartPath(RoamingPath* path);
    /// Handler of the tramplable item's status: true knocks the citizen over, false lets it go.
    void OnTrampleChanged(bool trampled);
    /// What the citizen does now.
    State CurrentState() const { return state; }

    void Start() override;
    void LateUpdate() override;

    static void Declare(engine::Declaration<RoamingCitizen>& d);

private:
    void SetState(State next);
    void StopResume();
    engine::Routine Resume();
    void EndReached();

    engine::Ref<engine::Animator> anim;
    engine::Ref<TrampleEnvironmentItem> trample;
    engine::Ref<engine::SplineFollower> follower;
    engine::Ref<engine::SkinnedMeshRenderer> rend;
    engine::RoutineHandle delayResume;
    bool resuming = false;
    State state = State::Idle;
};

} // namespace game
