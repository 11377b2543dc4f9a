#pragma once

#include <optional>
#include <string>

#include "kit/configuration/Json.h"
#include "kit/variantry/DebugOptions.h"

namespace Tarvik::Sdk::Variantry {

/// The body of the live-operations request.
struct PostConfigRequestBody {
    /// Fills the user agent, the application version and the kit core's version.
    PostConfigRequestBody();

    std::string UserAgent;
    std::string AppVersion;
    std::string SdkVersion;
    std::string TokenId;
    std::optional<LiveOpsDebugParameter> DebugParameter;
    std::optional<std::string> ConfigHash;
    std::string UserId;
    /// Attribute name -> any JSON value.
    Configuration::Json Attributes = Configuration::Json::object();
    std::optional<std::string> EnvironmentName;

    /// "ua", "av", "sv", "ti", "dbg" (Base64 of the debug parameter), "ch", "di", "attrs", "env" in that
    /// order; members without a value are null.
    Configuration::Json ToJson() const;
};

} // namespace Tarvik::Sdk::Variantry
