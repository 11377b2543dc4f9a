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
};

} // namespace Tarvik::Sdk::Foundation
