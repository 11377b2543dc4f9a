#pragma once

#include <filesystem>

namespace Tarvik::Sdk::Foundation {

/// The folder a relative file path is taken from.
enum class TargetDirectory {
    None,           ///< The path is used unchanged.
    Persistent,     ///< The application's writable persistent folder.
    StreamingAssets ///< The read-only packaged-asset folder.
};

/// The path of a file relative to a target folder. Inside a folder, throws FileOperationException for an
/// absolute path or one whose ".." parts climb out of the folder.
std::filesystem::path ResolvePath(const std::filesystem::path& path, TargetDirectory directory);

} // namespace Tarvik::Sdk::Foundation
