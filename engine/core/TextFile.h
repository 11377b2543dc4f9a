#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The whole content of a file as bytes in a string, or none when it cannot be opened.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

/// The problem ReadBoundedFile gives for a file that is not there.
inline constexpr const char* kFileNotFound = "file not found";

/// The bytes of a regular file of at most maxBytes; none, with what went wrong in `problem` ("file not
/// found", "not a regular file", "... bytes is more than the ... allowed"), otherwise. A device, a FIFO
/// or an oversized file is refused before anything is read from it.
std::optional<std::string> ReadBoundedFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string& problem);

/// The folder joined with a relative path that stays inside it once "." and ".." are resolved; none for
/// a rooted path or one that leaves the folder.
std::optional<std::filesystem::path> PathInside(const std::filesystem::path& folder,
                                                std::string_view relative);

} // namespace engine
