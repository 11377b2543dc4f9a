#pragma once

// Every key the construction mode writes to the key-value store, named once. Keys that are built from a
// prefix end in "_" and take the asset's own id.

namespace game::ConstructionKeys {

/// + a blueprint's BuildingID: 1 once it is unlocked (int).
inline constexpr const char* BlueprintUnlockedPrefix = "Unlocked_";

} // namespace game::ConstructionKeys
