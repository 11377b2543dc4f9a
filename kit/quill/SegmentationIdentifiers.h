#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace TarvikGames::Mirrox {

/// The player's segments as the advertising layer sends them with its requests.
struct SegmentationIdentifiers {
    /// The segment bit array.
    std::string PlayerSegmentsId;
    /// The hash of the current configuration.
    std::string ConfigHash;
    /// The segment names.
    std::vector<std::string> SegmentationNames;
    /// Raised after every change.
    engine::Event<> IdentifiersChanged;
};

} // namespace TarvikGames::Mirrox
