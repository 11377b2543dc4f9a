#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/serialization/ReadContext.h"

namespace engine {

/// The bytes of Base64 text (standard alphabet, padding optional, no line breaks); none when the text
/// is not Base64.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

/// A byte array is Base64 text, or {"file": path} naming a side file below the packaged folder.
bool ReadValue(const Json& value, std::vector<std::uint8_t>& out, ReadContext& context);

} // namespace engine
