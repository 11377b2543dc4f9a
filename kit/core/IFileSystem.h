#pragma once

#include <optional>
#include <string>

#include "kit/core/TargetDirectory.h"

namespace Tarvik::Sdk::Foundation {

/// The kit's file access; every path is relative to a target folder.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;
    /// True when the file exists.
    virtual bool FileExists(const std::string& path, TargetDirectory directory) = 0;
    /// The whole text of the file; throws FileOperationException when it cannot be read.
    virtual std::string ReadTextFile(const std::string& path, TargetDirectory directory) = 0;
    /// The whole text of the file, or none when it does not exist or cannot be read; never throws.
    virtual std::optional<std::string> TryReadTextFile(const std::string& path,
                                                       TargetDirectory directory) = 0;
    /// Replaces the file with the text, creating its folder when needed; throws FileOperationException.
    virtual void WriteTextFile(const std::string& path, TargetDirectory directory,
                               const std::string& text) = 0;

    /// The process-wide file system over the engine's folders.
    static IFileSystem& Default();
};

} // namespace Tarvik::Sdk::Foundation
