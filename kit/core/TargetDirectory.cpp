/*
 * Turns a path and a folder choice into the path to open, leaving the containment check to the
 * engine's PathInside.
 */
#include "kit/core/TargetDirectory.h"

#include "engine/core/TextFile.h"
#include "engine/platform/Application.h"
#include "kit/core/FileOperationException.h"

namespace Tarvik::Sdk::Foundation {

std::filesystem::path ResolvePath(const std::filesystem::path& path, TargetDirectory directory) {
    // There is no folder to stay inside here, so even an absolute path comes back as given.
    if (directory == TargetDirectory::None) {
        return path;
    }
    // Any value other than Persistent, once None is handled, resolves against the packaged folder.
    const std::optional<std::filesystem::path> inside =
        engine::PathInside(directory == TargetDirectory::Persistent ? engine::Application::PersistentFolder()
                                                                    : engine::Application::PackagedFolder(),
                           path.string());
    if (!inside) {
        throw FileOperationException(path.string(), FileOperationError::Other, "The path leaves its folder");
    }
    return *inside;
}

} // namespace Tarvik::Sdk::Foundation
