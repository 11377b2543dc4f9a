#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Component;
class Collider;
class Collision;

/// The engine callbacks a component type overrides; only overriders are visited for each.
enum Callback : std::uint32_t {
    kUpdate = 1u << 0,
    kFixedUpdate = 1u << 1,
    kLateUpdate = 1u << 2,
    kApplicationPause = 1u << 3,
    kApplicationFocus = 1u << 4,
    kApplicationQuit = 1u << 5,
    kTriggerEnter = 1u << 6,
    kTriggerStay = 1u << 7,
    kTriggerExit = 1u << 8,
    kCollisionEnter = 1u << 9,
    kCollisionStay = 1u << 10,
    kCollisionExit = 1u << 11,
    kAnimatorMove = 1u << 12,
};
/// Every contact and trigger callback.
constexpr std::uint32_t kContactCallbacks =
    kTriggerEnter | kTriggerStay | kTriggerExit | kCollisionEnter | kCollisionStay | kCollisionExit;

/// The callbacks that type T overrides, found at compile time: a member pointer names the class that
/// last declared the member, so it is Component's own only when nobody overrode it.
template <typename T>
constexpr std::uint32_t CallbackMaskOf() {
    std::uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
        mask |= kUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) {
        mask |= kFixedUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
        mask |= kLateUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>) {
        mask |= kApplicationPause;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationFocus), void (Component::*)(bool)>) {
        mask |= kApplicationFocus;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationQuit), void (Component::*)()>) {
        mask |= kApplicationQuit;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>) {
        mask |= kTriggerEnter;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>) {
        mask |= kTriggerStay;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>) {
        mask |= kTriggerExit;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>) {
        mask |= kCollisionEnter;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(const Collision&)>) {
        mask |= kCollisionStay;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(const Collision&)>) {
        mask |= kCollisionExit;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnAnimatorMove), void (Component::*)()>) {
        mask |= kAnimatorMove;
    }
    return mask;
}

} // namespace engine
