/*
 * Keeps the cameras, virtual cameras and shakes that are added to it, and answers from them which
 * virtual camera is live and how far the view is shaken. Nothing is cached: both answers are
 * worked out anew on each call. The lists hold plain pointers, so whoever adds one must remove it
 * before it is gone.
 */
#include "engine/camera/CameraService.h"

#include <algorithm>

#include "engine/camera/ShakeFeedbackPlayer.h"
#include "engine/camera/VirtualCamera.h"

namespace engine {

void CameraService::AddCamera(Camera* camera) {
    cameras_.push_back(camera);
}

void CameraService::RemoveCamera(Camera* camera) {
    std::erase(cameras_, camera);
}

VirtualCamera* CameraService::LiveVirtualCamera() const {
    const Live* best = nullptr;
    for (const Live& live : virtualCameras_) {
        // With priorities 10, 20 and 20 and stamps 1, 2 and 3, the third wins.
        if (best == nullptr || live.camera->Priority() > best->camera->Priority() ||
            (live.camera->Priority() == best->camera->Priority() && live.stamp > best->stamp)) {
            best = &live;
        }
    }
    return best != nullptr ? best->camera : nullptr;
}

void CameraService::AddVirtualCamera(VirtualCamera* camera) {
    virtualCameras_.push_back({camera, ++nextStamp_});
}

void CameraService::RemoveVirtualCamera(VirtualCamera* camera) {
    std::erase_if(virtualCameras_, [camera](const Live& live) { return live.camera == camera; });
}

Vector3 CameraService::ShakeOffset() const {
    Vector3 offset;
    for (const ShakeFeedbackPlayer* shake : shakes_) {
        offset += shake->Offset();
    }
    return offset;
}

void CameraService::AddShake(ShakeFeedbackPlayer* shake) {
    if (std::find(shakes_.begin(), shakes_.end(), shake) == shakes_.end()) {
        shakes_.push_back(shake);
    }
}

void CameraService::RemoveShake(ShakeFeedbackPlayer* shake) {
    std::erase(shakes_, shake);
}

} // namespace engine
