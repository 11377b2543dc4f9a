#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

/// How the brain moves from one live virtual camera to the next.
enum class CameraBlendStyle {
    Cut,       ///< at once
    EaseInOut, ///< a smooth blend over the blend time
};

/// A blend: its style and length in seconds.
struct CameraBlend {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.0f;
};

/// When the brain places its camera.
enum class CameraUpdateMethod {
    LateUpdate, ///< every frame after the Update callbacks
    Manual,     ///< only when ManualUpdate is called (after the followed target has moved)
};

/// Puts the camera on its object where the live virtual camera says, blending when the live camera
/// changes, and adds the playing camera shakes.
class CameraBrain : public Behaviour {
public:
    /// The blend used when the live camera changes.
    const CameraBlend& DefaultBlend() const { return defaultBlend_; }
    void SetDefaultBlend(const CameraBlend& blend) { defaultBlend_ = blend; }
    /// When the brain updates.
    CameraUpdateMethod UpdateMethod() const { return updateMethod_; }
    void SetUpdateMethod(CameraUpdateMethod method) { updateMethod_ = method; }

    /// The live virtual camera as of the last update, or null.
    VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
    /// True while a blend runs.
    bool IsBlending() const { return blending_; }
    /// Picks the live virtual camera, advances the blend by the frame's scaled time and places the camera.
    void ManualUpdate();

    void LateUpdate() override;

private:
    CameraState Current() const;

    CameraBlend defaultBlend_;
    CameraUpdateMethod updateMethod_ = CameraUpdateMethod::LateUpdate;
    Ref<VirtualCamera> live_;
    bool hadLive_ = false;
    CameraState from_;
    float blendTime_ = 0.0f;
    float blendElapsed_ = 0.0f;
    bool blending_ = false;
};

} // namespace engine
