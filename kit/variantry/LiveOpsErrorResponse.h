#pragma once

#include <optional>
#include <string>

#include "kit/configuration/Json.h"

namespace Tarvik::Sdk::Variantry {

/// The body the server sends with a failing status.
struct LiveOpsErrorResponse {
    std::optional<std::string> Status;
    std::optional<std::string> Message;

    /// Reads strictly: anything but an object of the text members "status" and "message" throws.
    static LiveOpsErrorResponse FromJson(const Configuration::Json& json);
};

} // namespace Tarvik::Sdk::Variantry
