/*
 * Describes the camera types to the serialization system. Each declare function ties property
 * names to a getter and setter, and RegisterCameraTypes hands those functions over together with
 * the enum names. CameraBlend is a plain value instead of a registered type, so it has its own
 * ReadValue, which stays outside the unnamed namespace so that other source files can link to it.
 */
#include "engine/camera/Camera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/ShakeFeedbackPlayer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/serialization/Enums.h"
#include "engine/serialization/Types.h"
#include "engine/types/TypeGroups.h"
#include <nlohmann/json.hpp>

namespace engine {

/// A blend is {"style": "Cut" or "EaseInOut", "time": seconds}.
bool ReadValue(const Json& value, CameraBlend& out, ReadContext& context) {
    // Built on the first call and reused afterwards; the language guarantees that this happens
    // once even if several threads arrive together.
    static const Declaration<CameraBlend> declaration = [] {
        Declaration<CameraBlend> d;
        // Binds straight to the data member, unlike the component properties below, which go
        // through accessors.
        d.Field("style", &CameraBlend::style);
        d.Field("time", &CameraBlend::time);
        return d;
    }();
    return ReadFieldList(declaration.fields, &out, value, "", context);
}

namespace {

// The strings are the names used in the data and are independent of the C++ names, so renaming an
// accessor leaves the data valid while changing a string does not.
void DeclareCamera(Declaration<Camera>& d) {
    d.Property("fieldOfView", &Camera::FieldOfView, &Camera::SetFieldOfView);
    d.Property("nearClipPlane", &Camera::NearClipPlane, &Camera::SetNearClipPlane);
    d.Property("farClipPlane", &Camera::FarClipPlane, &Camera::SetFarClipPlane);
}

// Loaded values pass through the setters, so whatever a setter does also happens on loading.
void DeclareVirtualCamera(Declaration<VirtualCamera>& d) {
    d.Property("priority", &VirtualCamera::Priority, &VirtualCamera::SetPriority);
    d.Property("follow", &VirtualCamera::Follow, &VirtualCamera::SetFollow);
    d.Property("lookAt", &VirtualCamera::LookAt, &VirtualCamera::SetLookAt);
    d.Property("followOffset", &VirtualCamera::FollowOffset, &VirtualCamera::SetFollowOffset);
    d.Property("fieldOfView", &VirtualCamera::FieldOfView, &VirtualCamera::SetFieldOfView);
}

void DeclareCameraBrain(Declaration<CameraBrain>& d) {
    d.Property("defaultBlend", &CameraBrain::DefaultBlend, &CameraBrain::SetDefaultBlend);
    d.Property("updateMethod", &CameraBrain::UpdateMethod, &CameraBrain::SetUpdateMethod);
}

void DeclareShakeFeedbackPlayer(Declaration<ShakeFeedbackPlayer>& d) {
    d.Property("amplitude", &ShakeFeedbackPlayer::Amplitude, &ShakeFeedbackPlayer::SetAmplitude);
    d.Property("duration", &ShakeFeedbackPlayer::Duration, &ShakeFeedbackPlayer::SetDuration);
}

} // namespace

void RegisterCameraTypes() {
    // Pairs each text name with its enumerator. A new enumerator needs its own entry here before
    // it can be referred to by name.
    Enums::Register<CameraBlendStyle>(
        "CameraBlendStyle", {{"Cut", CameraBlendStyle::Cut}, {"EaseInOut", CameraBlendStyle::EaseInOut}});
    Enums::Register<CameraUpdateMethod>("CameraUpdateMethod", {{"LateUpdate", CameraUpdateMethod::LateUpdate},
                                                               {"Manual", CameraUpdateMethod::Manual}});
    // Passes the declare function itself, which has no other caller in this source file. A new
    // camera component needs both a declare function and a line here.
    Types::Register<Camera>("Camera", &DeclareCamera);
    Types::Register<VirtualCamera>("VirtualCamera", &DeclareVirtualCamera);
    Types::Register<CameraBrain>("CameraBrain", &DeclareCameraBrain);
    Types::Register<ShakeFeedbackPlayer>("ShakeFeedbackPlayer", &DeclareShakeFeedbackPlayer);
}

} // namespace engine
