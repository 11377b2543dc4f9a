#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The whole content of a file as bytes in a string, or none when it cannot be opened.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

} // namespace engine
