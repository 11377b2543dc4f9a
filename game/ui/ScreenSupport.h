#pragma once

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace game {
class PlayerVehicleMovementController;
class WorldTaskCanvas;
} // namespace game

namespace game::ScreenSupport {

/// Sets a bool of an optional animator.
void SetBool(const engine::Ref<engine::Animator>& animator, std::string_view name, bool value);
/// Fires a trigger of an optional animator.
void SetTrigger(const engine::Ref<engine::Animator>& animator, std::string_view name);
/// Freezes the player's vehicle for an owner, when there is a vehicle.
void BlockVehicle(const void* owner);
/// Releases the owner's freeze of the player's vehicle.
void UnblockVehicle(const void* owner);
/// Shows or hides an optional object.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
/// The player's vehicle movement, or null without a player.
PlayerVehicleMovementController* PlayerMovement();
/// The day panel among the registered screens, or null.
WorldTaskCanvas* DayPanel();
/// The screen point of an element's pivot, or the centre of the screen for none.
engine::Vector2 ScreenPointOf(const engine::Component* element);

} // namespace game::ScreenSupport
