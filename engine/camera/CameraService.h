#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class VirtualCamera;
class ShakeFeedbackPlayer;

/// The engine's enabled cameras, virtual cameras and playing shakes.
class CameraService : public EngineService {
public:
    explicit CameraService(Engine&) {}

    /// Enabled cameras in enabling order.
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);

    /// The enabled virtual camera of highest priority; of equal ones the latest enabled. Null without any.
    VirtualCamera* LiveVirtualCamera() const;
    void AddVirtualCamera(VirtualCamera* camera);
    void RemoveVirtualCamera(VirtualCamera* camera);

    /// The sum of the playing shakes' offsets now, in the camera's own axes.
    Vector3 ShakeOffset() const;
    void AddShake(ShakeFeedbackPlayer* shake);
    void RemoveShake(ShakeFeedbackPlayer* shake);

private:
    struct Live {
        VirtualCamera* camera;
        std::uint64_t stamp;
    };
    std::vector<Camera*> cameras_;
    std::vector<Live> virtualCameras_;
    std::uint64_t nextStamp_ = 0;
    std::vector<ShakeFeedbackPlayer*> shakes_;
};

} // namespace engine
