#pragma once

namespace game {

/// Registers the pools' and shared caches' component types.
void RegisterResourceTypes();

} // namespace game
