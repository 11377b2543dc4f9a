#include "kit/core/TargetDirectory.h"

#include "engine/platform/Application.h"

namespace Tarvik::Sdk::Foundation {

std::filesystem::path ResolvePath(const std::filesystem::path& path, TargetDirectory directory) {
    switch (directory) {
    case TargetDirectory::Persistent:
        return engine::Application::PersistentFolder() / path;
    case TargetDirectory::StreamingAssets:
        return engine::Application::PackagedFolder() / path;
    case TargetDirectory::None:
        break;
    }
    return path;
}

} // namespace Tarvik::Sdk::Foundation
