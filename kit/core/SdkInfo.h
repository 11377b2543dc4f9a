#pragma once

#include <string>
#include <string_view>

namespace Tarvik::Sdk::Foundation {

/// Versions of the kit's modules.
class SdkInfo {
public:
    /// The version text of a kit module ("com.tarvikgames.sdk-core"), or empty for an unknown module.
    static std::string GetModuleVersionString(std::string_view moduleId);
};

} // namespace Tarvik::Sdk::Foundation
