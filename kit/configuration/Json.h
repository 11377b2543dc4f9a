#pragma once

#include <nlohmann/json.hpp>

namespace Tarvik::Sdk::Configuration {

/// The configuration's JSON value. Members keep their document order, so records are read key by key
/// in the order they were written and written forms keep the order they are given in.
using Json = nlohmann::ordered_json;

} // namespace Tarvik::Sdk::Configuration
