#pragma once

#include <optional>
#include <string>

namespace game {

/// The shared "Unlocked_" + id flag of the customisation assets: read once into the cache, always true
/// when the asset is free.
bool ReadUnlockFlag(std::optional<bool>& cache, const std::string& id, bool isFree);
/// Stores the flag and caches it (a lock forgets the cache).
void WriteUnlockFlag(std::optional<bool>& cache, const std::string& id, bool unlocked);

} // namespace game
