#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/serialization/ReadContext.h"

namespace engine {

/// Reads and parses a JSON file; a missing or broken file is logged with its label and gives nothing.
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, const std::string& label);

} // namespace engine
