/*
 * Drives a citizen through three states, with SetState as the one place that changes animation and
 * walking speed together. The follower moves it along the spline and reports the end, the trample
 * item stuns and releases it, and LateUpdate corrects its height afterwards.
 */
#include "game/construction/RoamingCitizen.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/serialization/Binding.h"
#include "engine/spline/SplineFollower.h"
#include "game/construction/RoamingPath.h"
#include "game/gameplay/TrampleEnvironmentItem.h"

namespace game {

void RoamingCitizen::Declare(engine::Declaration<RoamingCitizen>& d) {
    d.Field("anim", &RoamingCitizen::anim);
    d.Field("trample", &RoamingCitizen::trample);
    d.Field("follower", &RoamingCitizen::follower);
    d.Operation("OnTrampleChanged", &RoamingCitizen::OnTrampleChanged);
}

void RoamingCitizen::Start() {
    if (trample) {
        // Bound by name, so the text must match the operation registered in Declare.
        trample->OnTrampleStatusChanged.Add(
            engine::Binding{engine::Ref<engine::Object>(this), "OnTrampleChanged", {}});
    }
    if (follower) {
        follower->OnEndReached.Add(this, [this] { EndReached(); });
    }
    rend = GetGameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>();
}

void RoamingCitizen::StartPath(RoamingPath* path) {
    if (!follower || path == nullptr) {
        return;
    }
    follower->SetSpline(path->spline.Get());
    follower->SetPercent(0.0f);
    // A stunned citizen gets the new path but stays down; Resume finds the spline later and starts
    // the walk.
    if (state == State::Idle) {
        SetState(State::Walking);
    }
}

// Both flags and the speed are cleared first, so Idle needs no branch and no state inherits
// anything from the one before.
void RoamingCitizen::SetState(State next) {
    state = next;
    if (anim) {
        anim->SetBool("Walking", false);
        anim->SetBool("Dizzy", false);
    }
    if (follower) {
        follower->SetFollowSpeed(0.0f);
    }
    if (next == State::Stunned && anim) {
        anim->SetBool("Dizzy", true);
    } else if (next == State::Walking) {
        if (anim) {
            anim->SetBool("Walking", true);
        }
        if (follower) {
            follower->SetFollowSpeed(kWalkSpeed);
        }
    }
}

void RoamingCitizen::OnTrampleChanged(bool trampled) {
    // Each report drops a pending wait: released at 0 s, hit at 2 s and released at 4 s, it walks
    // at 7 s, not at 3 s.
    StopResume();
    if (trampled) {
        SetState(State::Stunned);
        return;
    }
    resuming = true;
    delayResume = StartRoutine(Resume());
}

void RoamingCitizen::StopResume() {
    if (resuming) {
        StopRoutine(delayResume);
        resuming = false;
    }
}

engine::Routine RoamingCitizen::Resume() {
    // The citizen can be destroyed during the wait, so members are reached only through this
    // reference once it has been checked.
    engine::Ref<RoamingCitizen> self(this);
    co_await engine::WaitForSeconds(kResumeSeconds);
    if (!self) {
        co_return;
    }
    // Cleared so that a later StopResume does not stop a routine that has already run out.
    self->resuming = false;
    const bool hasPath = self->follower && self->follower->GetSpline() != nullptr;
    self->SetState(hasPath ? State::Walking : State::Idle);
}

void RoamingCitizen::LateUpdate() {
    if (!rend || !rend->IsVisible()) {
        return;
    }
    engine::Transform& transform = GetTransform();
    engine::Vector3 position = transform.Position();
    engine::RaycastHit hit;
    // Starting 5 above and reaching 25 down, the probe finds ground up to 20 below the citizen; on
    // a miss the height stays.
    if (engine::Physics::Raycast(position + engine::Vector3::Up() * kProbeHeight, engine::Vector3::Down(),
                                 hit, kProbeLength, 1 << kGroundLayer)) {
        position.y = hit.point.y;
        transform.SetPosition(position);
    }
}

void RoamingCitizen::EndReached() {
    Destroy(&GetGameObject());
    OnEndReached.Invoke(this);
}

} // namespace game
