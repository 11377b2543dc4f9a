#pragma once

#include "kit/core/IFileSystem.h"

namespace Tarvik::Sdk::Foundation {

/// Files on disk under the engine's packaged and persistent folders.
class DefaultFileSystem : public IFileSystem {
public:
    /// True when a regular file is at the path.
    bool FileExists(const std::string& path, TargetDirectory directory) override;
    /// Reads the file whole, as bytes; a file over maxBytes is not read at all.
    std::string ReadTextFile(const std::string& path, TargetDirectory directory,
                             std::size_t maxBytes = kAnySize) override;
    /// Reads the file whole, or none.
    std::optional<std::string> TryReadTextFile(const std::string& path, TargetDirectory directory) override;
    /// Writes a temporary file beside the target, flushes it to the disk, renames it over the target and
    /// flushes the folder, so a crash or a power cut leaves either the old file or the new one, never half
    /// of one. Any failure before the rename leaves the old file as it was.
    void WriteTextFile(const std::string& path, TargetDirectory directory, const std::string& text) override;
    /// Renames the file over the new path and flushes the folder.
    void MoveFile(const std::string& path, const std::string& newPath, TargetDirectory directory) override;
};

} // namespace Tarvik::Sdk::Foundation
