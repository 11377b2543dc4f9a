#pragma once

#include "kit/core/IFileSystem.h"

namespace Tarvik::Sdk::Foundation {

/// Files on disk under the engine's packaged and persistent folders.
class DefaultFileSystem : public IFileSystem {
public:
    /// True when a regular file is at the path.
    bool FileExists(const std::string& path, TargetDirectory directory) override;
    /// Reads the file whole, as bytes.
    std::string ReadTextFile(const std::string& path, TargetDirectory directory) override;
    /// Reads the file whole, or none.
    std::optional<std::string> TryReadTextFile(const std::string& path, TargetDirectory directory) override;
    /// Writes a temporary file beside the target and renames it over the target, so a crash leaves either
    /// the old file or the new one, never half of one.
    void WriteTextFile(const std::string& path, TargetDirectory directory, const std::string& text) override;
};

} // namespace Tarvik::Sdk::Foundation
