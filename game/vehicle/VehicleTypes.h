#pragma once

namespace game {

/// Registers the player entity's and the vehicle models' component types.
void RegisterVehicleTypes();

} // namespace game
