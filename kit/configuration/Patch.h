#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/configuration/IPatchOperation.h"

namespace Tarvik::Sdk::Configuration {

/// What a patch source delivers: its id and its operations, in order.
struct Patch {
    /// Identifies this patch; a source reports a new id when it would deliver a different patch.
    std::string Guid;
    /// The operations, applied in this order.
    std::vector<std::shared_ptr<const IPatchOperation>> Operations;
};

} // namespace Tarvik::Sdk::Configuration
