#pragma once

// Every key the construction mode writes to the key-value store, named once. Keys that are built from a
// prefix end in "_" and take the asset's own id; "{}" takes a tile's number.

namespace game::ConstructionKeys {

/// + a blueprint's BuildingID, a tree's or a paint's ID: 1 once it is unlocked (int).
inline constexpr const char* BlueprintUnlockedPrefix = "Unlocked_";
/// + a blueprint's BuildingID: how many builds of it were started (int).
inline constexpr const char* BlueprintBuildCountPrefix = "NumUnlock_";
/// The chosen tree style's ID (string).
inline constexpr const char* SelectedTree = "SelectedTree";
/// Empty tiles of the zones that are not locked, at the last count (int).
inline constexpr const char* NumTilesPreBuild = "NumTilesPreBuild";
/// A tile's record (string, JSON).
inline constexpr const char* TileRecord = "ConstructionTileLoad_{}";
/// Tag of a tile's build timer.
inline constexpr const char* BuildTimerTag = "NewConstructionTimer_{}";
/// Tag of a tile's renting timer.
inline constexpr const char* RentingTimerTag = "RentingTimer_{}";

/// + a lock condition's ID: 1 once the condition is unlocked (int).
inline constexpr const char* ZoneUnlockedPrefix = "ConstUnlock_";
/// The number of unlocked zones (int).
inline constexpr const char* TotalTileSetUnlockNumber = "TotalTileSetUnlockNumber";
/// A zone's state, by its index (int: 0 locked, 1 being cleaned, 2 clean).
inline constexpr const char* ZoneState = "ConstructionNew_{}";

/// 1 once a construction tutorial run has started (int).
inline constexpr const char* BuildModeTutorial = "BuildModeTutorial_New";
/// 1 once the tutorial has given a step's gems, by the step's number (int).
inline constexpr const char* TutorialGemsGiven = "BuildModeTutorialGems_{}";

} // namespace game::ConstructionKeys
