#pragma once

#include "kit/configuration/Json.h"

namespace Tarvik::Sdk::Variantry {

/// Debug switches of the experiment client; nothing in this system sets them.
struct DebugOptions {
    bool ForceConfigRefresh = false;
    bool ShowUserAttributesWarnings = false;
};

/// The debug switches as the server reads them.
struct LiveOpsDebugParameter {
    bool ForceConfigRefresh = false;
    bool ShowValidationDetails = false;

    /// {"force_config_refresh", "show_validation_details"}.
    Configuration::Json ToJson() const {
        return {{"force_config_refresh", ForceConfigRefresh},
                {"show_validation_details", ShowValidationDetails}};
    }
};

} // namespace Tarvik::Sdk::Variantry
