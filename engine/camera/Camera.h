#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A perspective camera looking along its object's +z. Screen points are pixels from the bottom left
/// with z the distance in front of the camera; viewport points are the same in 0..1.
class Camera : public Behaviour {
public:
    /// The first enabled camera tagged "MainCamera" on an active object, or null.
    static Camera* Main();

    /// Vertical field of view in degrees.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    /// Width over height: the screen's unless set.
    float Aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    /// Returns the aspect to the screen's.
    void ResetAspect() { aspect_ = 0.0f; }
    /// Nearest and farthest distances drawn.
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance) { near_ = distance; }
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float distance) { far_ = distance; }
    /// The screen in pixels.
    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }
    void SetPixelSize(int width, int height);

    /// A world point on the viewport (z: distance in front).
    Vector3 WorldToViewportPoint(const Vector3& point) const;
    /// A viewport point (z: distance in front) in the world.
    Vector3 ViewportToWorldPoint(const Vector3& point) const;
    /// A world point on the screen (z: distance in front).
    Vector3 WorldToScreenPoint(const Vector3& point) const;
    /// A screen point (z: distance in front) in the world.
    Vector3 ScreenToWorldPoint(const Vector3& point) const;
    /// The ray from the near plane through a viewport point.
    Ray ViewportPointToRay(const Vector3& point) const;
    /// The ray from the near plane through a screen point.
    Ray ScreenPointToRay(const Vector3& point) const;
    /// False when every one of the points lies outside the same side of the view volume.
    bool MayContain(const Vector3* worldPoints, int count) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 ToLocal(const Vector3& world) const;

    float fieldOfView_ = 60.0f;
    float aspect_ = 0.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    int pixelWidth_ = 1080;
    int pixelHeight_ = 1920;
};

} // namespace engine
