#pragma once

#include <string>

#include "engine/serialization/ReadContext.h"

namespace engine {

/// The value as compact JSON text for an error line, cut after a short prefix; it never walks more of
/// the value than it writes, so a huge or deeply nested value costs no more than a small one.
std::string QuoteJson(const Json& value);

} // namespace engine
