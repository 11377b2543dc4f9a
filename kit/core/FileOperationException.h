#pragma once

#include <stdexcept>
#include <string>

namespace Tarvik::Sdk::Foundation {

/// Why a file operation failed.
enum class FileOperationError { Other = 0, NoDiskSpace = 1, SharingViolation = 2, FileNotFound = 3 };

/// A failed file operation, with the file and the reason.
class FileOperationException : public std::runtime_error {
public:
    /// Makes the exception; the message names the file.
    FileOperationException(std::string filePath, FileOperationError error, const std::string& message);
    /// The file the operation was on.
    const std::string& FilePath() const { return filePath_; }
    /// Why it failed.
    FileOperationError Error() const { return error_; }

private:
    std::string filePath_;
    FileOperationError error_;
};

} // namespace Tarvik::Sdk::Foundation
