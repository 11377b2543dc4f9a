/*
 * Runs the camera rig: it enables virtual cameras by tag, eases their field of view and moves the
 * follower and the brain by hand each frame. Awake finds the brain and records its default blend
 * time and the cameras' starting fields of view, which the later steps build on. Start shows
 * "PreGame" and waits for the game state that brings in "InGame". A switch sets currentCam and
 * doLerpMovement, which steer the field-of-view changes and the follower's movement. Switches with
 * a cut or a set length alter the brain's default blend for a while, and a routine then puts it
 * back.
 */
#include "game/control/CameraControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "game/control/GameManager.h"
#include "game/vehicle/PlayerController.h"

namespace game {

namespace {

/// Share of the remaining field of view eased per second.
constexpr float kFovEaseRate = 2.0f;
/// Share of the remaining distance to the vehicle the follower eases per second.
constexpr float kFollowerEaseRate = 16.0f;

} // namespace

// The strings name the scene data, and the first differs from its member in case, so renaming a
// member should leave its string alone.
void CameraControl::Declare(engine::Declaration<CameraControl>& d) {
    d.Field("DoActivateInGameCameraOnPlay", &CameraControl::doActivateInGameCameraOnPlay);
    d.Field("allDetails", &CameraControl::allDetails);
    d.Field("cameraFollower", &CameraControl::cameraFollower);
    d.Field("confettiSystems", &CameraControl::confettiSystems);
    d.Field("smallHitPlayer", &CameraControl::smallHitPlayer);
    d.Field("bigHitPlayer", &CameraControl::bigHitPlayer);
}

void CameraControl::Awake() {
    if (!CreateSingleton()) {
        return;
    }
    brain = GetComponentInChildren<engine::CameraBrain>(true);
    if (engine::CameraBrain* found = brain.Get()) {
        // The brain moves only after the follower has, so the view never lags a frame behind the vehicle.
        found->SetUpdateMethod(engine::CameraUpdateMethod::Manual);
        // Taken before any switch can change the blend time, because RevertTransition restores
        // this value.
        defaultTransitionDuration = found->DefaultBlend().time;
    } else {
        engine::Log::Error("CameraControl '" + Name() + "' has no camera brain among its children");
    }
    for (CameraDetails& details : allDetails) {
        // An entry without a camera stays uninitialized, and the first SetActiveCameraFOV on it
        // then sets both values at once.
        if (const engine::VirtualCamera* camera = details.Camera.Get()) {
            details.CurrentFOV = camera->FieldOfView();
            details.TargetFOV = details.CurrentFOV;
            details.hasInitialized = true;
        }
    }
}

void CameraControl::Start() {
    SetActiveCamera("PreGame");
    if (GameManager* game = GameManager::Instance()) {
        engine::Ref<CameraControl> self(this);
        game->OnGameStateChanged.Add(this, [self](GameManager::GameState state) {
            // The flag is read when the state changes, not at subscription, so setting it after
            // Start still counts.
            if (self && state == GameManager::GameState::InGame && self->doActivateInGameCameraOnPlay) {
                self->SetActiveCamera("InGame");
            }
        });
    }
    if (PlayerController* player = PlayerController::Instance()) {
        playerVehicleTransform = &player->GetTransform();
    }
}

const CameraControl::CameraDetails* CameraControl::CurrentCamera() const {
    // currentCam is -1 until a tag first matches; the upper check covers a list that has since
    // become shorter.
    return currentCam >= 0 && currentCam < static_cast<int>(allDetails.size()) ? &allDetails[currentCam]
                                                                               : nullptr;
}

// Goes through the whole list without stopping at a match, because the cameras that do not match
// must be switched off too.
void CameraControl::SetActiveCamera(const std::string& cameraTag) {
    for (int i = 0; i < static_cast<int>(allDetails.size()); ++i) {
        engine::VirtualCamera* camera = allDetails[i].Camera.Get();
        if (camera == nullptr) {
            continue;
        }
        const bool match = allDetails[i].CameraTag == cameraTag;
        camera->SetEnabled(match);
        if (match) {
            currentCam = i;
            // Copied here so that LateUpdate knows whether to ease or snap the follower without
            // looking up the entry.
            doLerpMovement = allDetails[i].LerpMovement;
        }
    }
}

void CameraControl::SetActiveCamera(const std::string& cameraTag, bool doCut,
                                    std::optional<float> transitionDuration) {
    engine::Log::Info("Transition Camera: " + GetGameObject().Tag());
    if (engine::CameraBrain* found = brain.Get()) {
        // The blend is changed before the cameras are toggled at the end, so that it is in place
        // when the brain sees the new camera.
        engine::CameraBlend blend = found->DefaultBlend();
        blend.style = doCut ? engine::CameraBlendStyle::Cut : engine::CameraBlendStyle::EaseInOut;
        if (transitionDuration) {
            blend.time = *transitionDuration;
        }
        found->SetDefaultBlend(blend);
    }
    // A routine left from an earlier switch would otherwise reset the blend in the middle of this
    // one.
    if (cameraTransitionRoutine) {
        StopRoutine(cameraTransitionRoutine);
        cameraTransitionRoutine = {};
    }
    if (doCut || transitionDuration) {
        cameraTransitionRoutine = StartRoutine(RevertTransition());
    }
    SetActiveCamera(cameraTag);
}

// Undoes a temporary blend in two steps: the style at the end of the frame, the time after a
// further defaultTransitionDuration. With a default of 2 seconds and a switch of 0.5, the brain's
// blend time stays 0.5 for about 2 seconds. The object may be destroyed during either wait, so
// self is tested after each one before any member is touched.
engine::Routine CameraControl::RevertTransition() {
    engine::Ref<CameraControl> self(this);
    // LateUpdate has moved the brain by the end of the frame, so a cut has been used before the
    // style goes back to easing.
    co_await engine::WaitForEndOfFrame();
    if (!self) {
        co_return;
    }
    if (engine::CameraBrain* found = brain.Get()) {
        engine::CameraBlend blend = found->DefaultBlend();
        blend.style = engine::CameraBlendStyle::EaseInOut;
        found->SetDefaultBlend(blend);
    }
    co_await engine::WaitForSeconds(defaultTransitionDuration);
    if (!self) {
        co_return;
    }
    if (engine::CameraBrain* found = brain.Get()) {
        engine::CameraBlend blend = found->DefaultBlend();
        blend.time = defaultTransitionDuration;
        found->SetDefaultBlend(blend);
    }
    // Marks that no routine is pending, so the next switch does not try to stop a finished one.
    cameraTransitionRoutine = {};
}

// The pointer leads into allDetails, so it must not be kept across changes to that list.
CameraControl::CameraDetails* CameraControl::GetCamera(const std::string& cameraTag) {
    const auto found = std::find_if(allDetails.begin(), allDetails.end(), [&](const CameraDetails& details) {
        return details.Camera && details.CameraTag == cameraTag;
    });
    return found != allDetails.end() ? &*found : nullptr;
}

void CameraControl::AssignCameraFollow(const std::string& tag, engine::Transform* target) {
    if (CameraDetails* details = GetCamera(tag)) {
        // GetCamera returns only entries whose camera exists, so no further null check is needed.
        details->Camera->SetFollow(target);
        details->Camera->SetLookAt(target);
    }
}

void CameraControl::SetActiveCameraFOV(float fov) {
    if (currentCam < 0 || currentCam >= static_cast<int>(allDetails.size())) {
        return;
    }
    CameraDetails& details = allDetails[currentCam];
    // Only the target changes here; Update moves the camera's actual value towards it.
    details.TargetFOV = fov;
    if (!details.hasInitialized) {
        details.CurrentFOV = fov;
        details.hasInitialized = true;
    }
}

void CameraControl::PlayFeedback(bool isBig) {
    if (engine::ShakeFeedbackPlayer* shake = (isBig ? bigHitPlayer : smallHitPlayer).Get()) {
        shake->Play();
    }
}

void CameraControl::PlayConfetti() {
    for (const engine::Ref<engine::ParticleSystem>& confetti : confettiSystems) {
        if (confetti) {
            confetti->Play();
        }
    }
}

void CameraControl::Update() {
    // At 0.02 seconds per frame the share is 0.04, so a move from 60 to 40 degrees reaches 59.2
    // after one frame. The clamp matters for frames longer than half a second, where the value
    // would otherwise overshoot the target.
    const float ease = engine::Mathf::Clamp01(kFovEaseRate * engine::Time::DeltaTime());
    for (CameraDetails& details : allDetails) {
        engine::VirtualCamera* camera = details.Camera.Get();
        // A disabled camera keeps its CurrentFOV and goes on easing from there once it is enabled
        // again.
        if (camera == nullptr || !camera->Enabled()) {
            continue;
        }
        details.CurrentFOV += (details.TargetFOV - details.CurrentFOV) * ease;
        camera->SetFieldOfView(details.CurrentFOV);
    }
}

// Follows the vehicle in LateUpdate, after the frame's Update calls, so the follower uses the
// position they left.
void CameraControl::LateUpdate() {
    const engine::Transform* vehicle = playerVehicleTransform.Get();
    if (vehicle == nullptr) {
        return;
    }
    engine::Transform* follower = cameraFollower.Get();
    if (cameraFollowerStatus && follower != nullptr) {
        const engine::Vector3 target = vehicle->Position();
        if (doLerpMovement) {
            // A 0.02 second frame closes 0.32 of the gap, and a frame of 1/16 second or longer
            // closes all of it.
            const float ease = engine::Mathf::Clamp01(kFollowerEaseRate * engine::Time::DeltaTime());
            follower->SetPosition(engine::Vector3::Lerp(follower->Position(), target, ease));
        } else {
            follower->SetPosition(target);
        }
    }
    if (engine::CameraBrain* found = brain.Get()) {
        // Awake set the brain to manual updates, so this call is what advances the view.
        found->ManualUpdate();
    }
}

} // namespace game
