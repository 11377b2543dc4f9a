#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/ShakeFeedbackPlayer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// The scene's camera rig: switches its virtual cameras by tag through the camera brain, moves the
/// follower the cameras track after the player's vehicle, eases each camera's field of view and plays
/// the hit shakes and the confetti. One per scene.
class CameraControl : public engine::Singleton<CameraControl> {
public:
    /// One named camera of the rig.
    struct CameraDetails {
        /// Scene data: the tag it is switched on by.
        std::string CameraTag;
        /// Scene data: the follower eases instead of snapping while this camera is live.
        bool LerpMovement = false;
        /// Scene data: the camera.
        engine::Ref<engine::VirtualCamera> Camera;
        /// The field of view now.
        float CurrentFOV = 0.0f;
        /// The field of view eased towards.
        float TargetFOV = 0.0f;
        /// Whether the two above were taken from the camera.
        bool hasInitialized = false;

        static void Declare(engine::Declaration<CameraDetails>& d) {
            d.Field("CameraTag", &CameraDetails::CameraTag);
            d.Field("LerpMovement", &CameraDetails::LerpMovement);
            d.Field("Camera", &CameraDetails::Camera);
        }
    };

    /// Scene data: the named cameras.
    std::vector<CameraDetails> allDetails;
    /// Scene data: the object the cameras track.
    engine::Ref<engine::Transform> cameraFollower;
    /// Scene data: the confetti effects.
    std::vector<engine::Ref<engine::ParticleSystem>> confettiSystems;
    /// Scene data: the shake of a hit cube.
    engine::Ref<engine::ShakeFeedbackPlayer> smallHitPlayer;
    /// Scene data: the shake of a collapse.
    engine::Ref<engine::ShakeFeedbackPlayer> bigHitPlayer;

    /// Switch to "InGame" when play starts.
    bool DoActivateInGameCameraOnPlay() const { return doActivateInGameCameraOnPlay; }
    void SetDoActivateInGameCameraOnPlay(bool activate) { doActivateInGameCameraOnPlay = activate; }
    /// The rig's brain.
    engine::CameraBrain* Brain() const { return brain.Get(); }
    void SetBrain(engine::CameraBrain* value) { brain = engine::Ref<engine::CameraBrain>(value); }
    /// The object the cameras track.
    engine::Transform* CameraFollower() const { return cameraFollower.Get(); }
    /// The live camera's entry, or null before the first switch that matched.
    const CameraDetails* CurrentCamera() const;

    /// Enables exactly the cameras with that tag; the last match becomes the live entry. No match: every
    /// camera goes off and the live entry stays.
    void SetActiveCamera(const std::string& cameraTag);
    /// Switches with a cut or an ease-in-out blend, optionally of a set length; a cut or a timed switch
    /// returns the brain's blend to its defaults afterwards.
    void SetActiveCamera(const std::string& cameraTag, bool doCut,
                         std::optional<float> transitionDuration = {});
    /// The first entry with a camera and that tag, or null.
    CameraDetails* GetCamera(const std::string& cameraTag);
    /// The tagged camera follows and looks at the transform.
    void AssignCameraFollow(const std::string& tag, engine::Transform* target);
    /// The live camera eases to this field of view.
    void SetActiveCameraFOV(float fov);
    /// Plays the big or the small hit shake.
    void PlayFeedback(bool isBig);
    /// Plays every confetti effect.
    void PlayConfetti();
    /// Whether the follower tracks the vehicle.
    void SetCameraFollowerStatus(bool status) { cameraFollowerStatus = status; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    static void Declare(engine::Declaration<CameraControl>& d);

private:
    engine::Routine RevertTransition();

    bool doActivateInGameCameraOnPlay = true;
    engine::Ref<engine::CameraBrain> brain;
    bool doLerpMovement = false;
    engine::Ref<engine::Transform> playerVehicleTransform;
    int currentCam = -1;
    engine::RoutineHandle cameraTransitionRoutine;
    float defaultTransitionDuration = 0.0f;
    bool cameraFollowerStatus = true;
};

} // namespace game
