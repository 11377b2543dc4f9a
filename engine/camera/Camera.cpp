/*
 * Converts points between the world, the viewport and the screen, and tests points against the
 * view volume. World points pass through ToLocal into camera space, where z is the distance in
 * front, and are then divided by the size of the view at that distance. The screen versions only
 * scale by the pixel size and leave the rest to the viewport ones. Enabling and disabling keep the
 * camera in the CameraService list that Main searches.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include "engine/camera/CameraService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

Camera* Camera::Main() {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        return nullptr;
    }
    for (Camera* camera : engine->GetService<CameraService>().Cameras()) {
        if (camera->CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

// Zero or less means unset, so the default 1080 x 1920 screen gives 0.5625. SetPixelSize refuses
// sizes that are not positive, which keeps the divisor above zero.
float Camera::Aspect() const {
    if (aspect_ > 0.0f) {
        return aspect_;
    }
    return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_);
}

void Camera::SetPixelSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Format(LogLevel::Warning, "Camera on '{}' ignores the screen size {} x {}", Name(), width,
                    height);
        return;
    }
    pixelWidth_ = width;
    pixelHeight_ = height;
}

// Moves first, then undoes the rotation: an unrotated camera at (0, 0, -10) sees the world's
// origin at (0, 0, 10).
Vector3 Camera::ToLocal(const Vector3& world) const {
    // Position and rotation only: a camera's scale does not change what it sees.
    const Transform& transform = GetTransform();
    return Quaternion::Inverse(transform.Rotation()) * (world - transform.Position());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& point) const {
    const Vector3 local = ToLocal(point);
    // Half the view's height at the point's distance: about 5.77 at 60 degrees and z 10, so a
    // local y of 2.89 lands at 0.75. Behind the camera it is negative, which mirrors x and y;
    // callers tell by the negative z.
    const float halfHeight = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) * local.z;
    const float halfWidth = halfHeight * Aspect();
    // In the camera's own plane the view has no size, so the centre stands in for a division by
    // zero.
    if (halfHeight == 0.0f) {
        return Vector3(0.5f, 0.5f, local.z);
    }
    return Vector3(0.5f + local.x / (2.0f * halfWidth), 0.5f + local.y / (2.0f * halfHeight), local.z);
}

// Undoes WorldToViewportPoint for a z other than 0; at z 0 every x and y gives the camera's
// position.
Vector3 Camera::ViewportToWorldPoint(const Vector3& point) const {
    const float halfHeight = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) * point.z;
    const float halfWidth = halfHeight * Aspect();
    const Vector3 local((point.x - 0.5f) * 2.0f * halfWidth, (point.y - 0.5f) * 2.0f * halfHeight, point.z);
    return GetTransform().Position() + GetTransform().Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& point) const {
    const Vector3 viewport = WorldToViewportPoint(point);
    return Vector3(viewport.x * static_cast<float>(pixelWidth_),
                   viewport.y * static_cast<float>(pixelHeight_), viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& point) const {
    return ViewportToWorldPoint(Vector3(point.x / static_cast<float>(pixelWidth_),
                                        point.y / static_cast<float>(pixelHeight_), point.z));
}

// The point's z is ignored: the ray starts on the near plane and points away from the camera's
// position.
Ray Camera::ViewportPointToRay(const Vector3& point) const {
    const Vector3 origin = ViewportToWorldPoint(Vector3(point.x, point.y, near_));
    return {origin, (origin - GetTransform().Position()).Normalized()};
}

Ray Camera::ScreenPointToRay(const Vector3& point) const {
    return ViewportPointToRay(Vector3(point.x / static_cast<float>(pixelWidth_),
                                      point.y / static_cast<float>(pixelHeight_), point.z));
}

// Counts, for each side, the points beyond it. Only a side with all of them beyond it rules the
// shape out, so true can still mean unseen, as for a shape past a corner with its points split
// between two sides. No points gives false.
bool Camera::MayContain(const Vector3* worldPoints, int count) const {
    const float tanHalf = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    const float tanWide = tanHalf * Aspect();
    // Each side of the view volume as a test "outside" on a camera-space point.
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const Vector3 p = ToLocal(worldPoints[i]);
        outside[0] += p.z < near_ ? 1 : 0;
        outside[1] += p.z > far_ ? 1 : 0;
        // The sides widen with distance: at 60 degrees, aspect 0.5625 and z 10, x may reach about
        // 3.25 either way.
        outside[2] += p.x < -p.z * tanWide ? 1 : 0;
        outside[3] += p.x > p.z * tanWide ? 1 : 0;
        outside[4] += p.y < -p.z * tanHalf ? 1 : 0;
        outside[5] += p.y > p.z * tanHalf ? 1 : 0;
    }
    for (const int side : outside) {
        if (side == count) {
            return false;
        }
    }
    return count > 0;
}

void Camera::OnEnable() {
    if (Engine* engine = Engine::Current()) {
        engine->GetService<CameraService>().AddCamera(this);
    }
}

void Camera::OnDisable() {
    if (Engine* engine = Engine::Current()) {
        if (CameraService* service = engine->FindService<CameraService>()) {
            service->RemoveCamera(this);
        }
    }
}

} // namespace engine
