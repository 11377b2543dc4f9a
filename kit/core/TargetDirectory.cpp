#include "kit/core/TargetDirectory.h"

#include "engine/platform/Application.h"
#include "kit/core/FileOperationException.h"

namespace Tarvik::Sdk::Foundation {

std::filesystem::path ResolvePath(const std::filesystem::path& path, TargetDirectory directory) {
    if (directory == TargetDirectory::None) {
        return path;
    }
    const std::filesystem::path inside = path.lexically_normal();
    if (path.has_root_path() || (!inside.empty() && *inside.begin() == "..")) {
        throw FileOperationException(path.string(), FileOperationError::Other, "The path leaves its folder");
    }
    return (directory == TargetDirectory::Persistent ? engine::Application::PersistentFolder()
                                                     : engine::Application::PackagedFolder()) /
           inside;
}

} // namespace Tarvik::Sdk::Foundation
