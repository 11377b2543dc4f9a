#pragma once

#include <optional>
#include <string>

#include "engine/serialization/Declaration.h"

namespace game {

/// The shared "Unlocked_" + id flag of the customisation assets: read once into the cache, always true
/// when the asset is free.
bool ReadUnlockFlag(std::optional<bool>& cache, const std::string& id, bool isFree);
/// Stores the flag and caches it (a lock forgets the cache).
void WriteUnlockFlag(std::optional<bool>& cache, const std::string& id, bool unlocked);
/// Logs a content error for an id that starts with a digit: building upgrades are stored as "Unlocked_" +
/// tile number + id, so tile 1 with "1Roof" would meet tile 11 with "Roof". The id is kept as it is.
void CheckUnlockId(const std::string& id);

/// Declares an asset's id field, checked as it is read.
template <typename T>
void DeclareUnlockId(engine::Declaration<T>& d, const char* name, std::string T::*member) {
    d.Property(
        name, [member](const T& asset) { return asset.*member; },
        [member](T& asset, std::string id) {
            CheckUnlockId(id);
            asset.*member = std::move(id);
        });
}

} // namespace game
