/*
 * Drives the camera on its object from the live virtual camera that CameraService names. A change
 * of live camera either cuts or starts an eased blend from the present view. Each update then
 * takes the live state, blends it if needed, adds the shake and writes the transform and field of
 * view. LateUpdate runs this only for its own update method; otherwise ManualUpdate has to be
 * called.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

CameraState CameraBrain::Current() const {
    CameraState state;
    state.position = GetTransform().Position();
    state.rotation = GetTransform().Rotation();
    if (const Camera* camera = GetComponent<Camera>()) {
        state.fieldOfView = camera->FieldOfView();
    }
    return state;
}

void CameraBrain::ManualUpdate() {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        return;
    }
    CameraService& service = engine->GetService<CameraService>();
    VirtualCamera* live = service.LiveVirtualCamera();
    if (live == nullptr) {
        live_ = nullptr;
        // Forgetting the earlier camera makes the next live one cut in rather than blend.
        hadLive_ = false;
        blending_ = false;
        return;
    }
    if (live != live_.Get()) {
        // A blend starts from where the view is now, also in the middle of another blend.
        const bool blend =
            hadLive_ && defaultBlend_.style == CameraBlendStyle::EaseInOut && defaultBlend_.time > 0.0f;
        blending_ = blend;
        if (blend) {
            from_ = Current();
            // Copied, so a later change to the default blend leaves a running one alone.
            blendTime_ = defaultBlend_.time;
            blendElapsed_ = 0.0f;
        }
        live_ = Ref<VirtualCamera>(live);
        hadLive_ = true;
    }
    // Read on each update, so a blend heads for where the live camera is now, even if it moves.
    CameraState state = live->State();
    if (blending_) {
        blendElapsed_ += Time::DeltaTime();
        const float t = Mathf::Clamp01(blendElapsed_ / blendTime_);
        // Smoothstep, slow at both ends: 0.5 s into a 2 s blend, t is 0.25 and the weight about
        // 0.16.
        const float weight = t * t * (3.0f - 2.0f * t);
        state.position = Vector3::LerpUnclamped(from_.position, state.position, weight);
        state.rotation = Quaternion::Slerp(from_.rotation, state.rotation, weight);
        state.fieldOfView = Mathf::LerpUnclamped(from_.fieldOfView, state.fieldOfView, weight);
        blending_ = t < 1.0f;
    }
    // The shake is turned into the view's own axes and added after blending, so the weight does
    // not scale it.
    GetTransform().SetPositionAndRotation(state.position + state.rotation * service.ShakeOffset(),
                                          state.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->SetFieldOfView(state.fieldOfView);
    }
}

void CameraBrain::LateUpdate() {
    if (updateMethod_ == CameraUpdateMethod::LateUpdate) {
        ManualUpdate();
    }
}

} // namespace engine
