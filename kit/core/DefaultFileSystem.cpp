#include "kit/core/DefaultFileSystem.h"

#include <fstream>
#include <sstream>

#include "kit/core/FileOperationException.h"

namespace Tarvik::Sdk::Foundation {

bool DefaultFileSystem::FileExists(const std::string& path, TargetDirectory directory) {
    std::error_code error;
    return std::filesystem::is_regular_file(ResolvePath(path, directory), error);
}

std::string DefaultFileSystem::ReadTextFile(const std::string& path, TargetDirectory directory) {
    const std::filesystem::path file = ResolvePath(path, directory);
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        std::error_code error;
        const bool missing = !std::filesystem::exists(file, error);
        throw FileOperationException(file.string(),
                                     missing ? FileOperationError::FileNotFound : FileOperationError::Other,
                                     "Cannot open file");
    }
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) {
        throw FileOperationException(file.string(), FileOperationError::Other, "Cannot read file");
    }
    return text.str();
}

} // namespace Tarvik::Sdk::Foundation
