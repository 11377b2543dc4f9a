#pragma once

#include <exception>
#include <string>

namespace Tarvik::Sdk::Foundation {

/// The exception's message followed by each nested cause, one per line after " ---> ".
std::string ExceptionText(const std::exception& exception);
/// The same for a captured exception; a non-standard exception reads "unknown exception".
std::string ExceptionText(const std::exception_ptr& exception);

} // namespace Tarvik::Sdk::Foundation
