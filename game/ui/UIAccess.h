#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace game {

class CurrencyCanvas;

/// What the screens reach of their scene: the currency bar, the vehicle's freeze stack and an
/// element's point on the screen.
namespace UIAccess {

/// The scene's currency bar, or null.
CurrencyCanvas* CurrencyBar();
/// Freezes the player's vehicle for an owner; nothing without a player.
void BlockPlayerMovement(const void* owner);
/// Releases the owner's freeze; nothing without a player.
void UnblockPlayerMovement(const void* owner);
/// The screen point of the component's element (its pivot), else the centre of the screen.
engine::Vector2 ScreenPositionOf(const engine::Component& component);

} // namespace UIAccess

} // namespace game
