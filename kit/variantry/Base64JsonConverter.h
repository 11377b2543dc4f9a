#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kit/configuration/Json.h"

namespace Tarvik::Sdk::Variantry {

/// Writes a value as a JSON string holding the standard Base64 (with padding) of its compact JSON text.
/// Write-only.
class Base64JsonConverter {
public:
    /// The Base64 text as a JSON string; none is written as null.
    static Configuration::Json Write(const std::optional<Configuration::Json>& value);
    /// Always throws std::logic_error("This converter does not support reading.").
    static Configuration::Json Read(const Configuration::Json& json);
    /// Standard Base64 of the bytes, with padding.
    static std::string Encode(std::string_view bytes);
};

} // namespace Tarvik::Sdk::Variantry
