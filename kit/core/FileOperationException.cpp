/*
 * Carries the path and reason of a failed file operation beside its message.
 */
#include "kit/core/FileOperationException.h"

namespace Tarvik::Sdk::Foundation {

// The base is built first, so filePath is read before it is moved.
FileOperationException::FileOperationException(std::string filePath, FileOperationError error,
                                               const std::string& message)
    : std::runtime_error(message + " (" + filePath + ")"), filePath_(std::move(filePath)), error_(error) {}

} // namespace Tarvik::Sdk::Foundation
