/*
 * Takes the server host from the process environment, with an unset variable giving an empty host.
 */
#include "kit/variantry/LiveOpsClientConfig.h"

#include <cstdlib>

namespace Tarvik::Sdk::Variantry {

std::string LiveOpsClientConfig::DefaultHost() {
    const char* host = std::getenv("RUBBLE_LIVEOPS_HOST");
    return host != nullptr ? host : "";
}

} // namespace Tarvik::Sdk::Variantry
