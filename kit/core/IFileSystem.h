#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

#include "kit/core/TargetDirectory.h"

namespace Tarvik::Sdk::Foundation {

/// The kit's file access; every path is relative to a target folder and must stay inside it (no
/// absolute paths, no ".." above it): a path that leaves its folder is treated as a file that cannot be
/// read or written.
class IFileSystem {
public:
    /// No limit on the size of a file read.
    static constexpr std::size_t kAnySize = std::numeric_limits<std::size_t>::max();

    virtual ~IFileSystem() = default;
    /// True when the file exists.
    virtual bool FileExists(const std::string& path, TargetDirectory directory) = 0;
    /// The whole text of the file; throws FileOperationException when it cannot be read or holds more
    /// than maxBytes.
    virtual std::string ReadTextFile(const std::string& path, TargetDirectory directory,
                                     std::size_t maxBytes = kAnySize) = 0;
    /// The whole text of the file, or none when it does not exist or cannot be read; never throws.
    virtual std::optional<std::string> TryReadTextFile(const std::string& path,
                                                       TargetDirectory directory) = 0;
    /// Replaces the file with the text, creating its folder when needed; throws FileOperationException.
    virtual void WriteTextFile(const std::string& path, TargetDirectory directory,
                               const std::string& text) = 0;
    /// Renames a file within the folder, replacing the target; throws FileOperationException.
    virtual void MoveFile(const std::string& path, const std::string& newPath, TargetDirectory directory) = 0;

    /// The process-wide file system over the engine's folders.
    static IFileSystem& Default();
};

} // namespace Tarvik::Sdk::Foundation
