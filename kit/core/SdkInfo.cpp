/*
 * Looks up a module's version in a table compiled into the program. Ids must match exactly,
 * including case, and a new module needs its own row.
 */
#include "kit/core/SdkInfo.h"

namespace Tarvik::Sdk::Foundation {

std::string SdkInfo::GetModuleVersionString(std::string_view moduleId) {
    struct Module {
        std::string_view id;
        std::string_view version;
    };
    static constexpr Module kModules[] = {
        {"com.tarvikgames.sdk-core", "1.0.0"},
    };
    for (const Module& module : kModules) {
        if (module.id == moduleId) {
            return std::string(module.version);
        }
    }
    return "";
}

} // namespace Tarvik::Sdk::Foundation
