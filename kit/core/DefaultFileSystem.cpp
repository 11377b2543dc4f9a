#include "kit/core/DefaultFileSystem.h"

#include <cerrno>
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

std::optional<std::string> DefaultFileSystem::TryReadTextFile(const std::string& path,
                                                              TargetDirectory directory) {
    try {
        return ReadTextFile(path, directory);
    } catch (const FileOperationException&) {
        return std::nullopt;
    }
}

void DefaultFileSystem::WriteTextFile(const std::string& path, TargetDirectory directory,
                                      const std::string& text) {
    const std::filesystem::path file = ResolvePath(path, directory);
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            throw FileOperationException(file.string(), FileOperationError::Other,
                                         "Cannot create folder: " + error.message());
        }
    }
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(text.data(), static_cast<std::streamsize>(text.size()));
        stream.flush();
        if (!stream) {
            const FileOperationError kind =
                errno == ENOSPC ? FileOperationError::NoDiskSpace : FileOperationError::Other;
            stream.close();
            std::filesystem::remove(temporary, error);
            throw FileOperationException(file.string(), kind, "Cannot write file");
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw FileOperationException(file.string(), FileOperationError::Other,
                                     "Cannot replace file: " + error.message());
    }
}

} // namespace Tarvik::Sdk::Foundation
