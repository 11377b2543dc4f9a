#pragma once

#include <string>

namespace Tarvik::Sdk::Foundation {

/// A new random id: 32 lower-case hex digits. Any thread.
std::string NewGuid();

} // namespace Tarvik::Sdk::Foundation
