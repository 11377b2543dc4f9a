#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "kit/quill/AdWaterfallConfig.h"

namespace TarvikGames {

/// Loads one ad of a format by its waterfall record. A cycle makes up to MaxWaterfallAttempts passes
/// over the units in order (at least one) and ends at the first unit that loads; after a failed cycle
/// up to ExtraLoadAttempts more follow, each after ExtraLoadDelay real seconds.
class AdWaterfall {
public:
    /// One load attempt of a unit: true when it loaded.
    using Loader = std::function<engine::Task<bool>(const std::string& adUnitId)>;

    /// The unit that loaded, or none once every cycle failed or `alive` turned false (checked before
    /// every attempt). A loader that throws counts as a failed attempt and is logged.
    static engine::Task<std::optional<AdPlacementConfig>> Load(AdWaterfallConfig config, Loader loader,
                                                               std::weak_ptr<const void> alive);
};

} // namespace TarvikGames
