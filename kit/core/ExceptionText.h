#pragma once

#include <exception>
#include <string>

namespace Tarvik::Sdk::Foundation {

/// The exception's message followed by each nested cause, one per line after " ---> ".
std::string ExceptionText(const std::exception& exception);
/// The same for a captured exception; a non-standard exception reads "unknown exception".
std::string ExceptionText(const std::exception_ptr& exception);
/// The exception's class with its namespaces, dot-separated ("Tarvik.Sdk.Variantry.LiveOpsRequestException").
std::string ExceptionClassName(const std::exception& exception);
/// The exception's class without its namespaces ("LiveOpsRequestException").
std::string ExceptionShortClassName(const std::exception& exception);

} // namespace Tarvik::Sdk::Foundation
