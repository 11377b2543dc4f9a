#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace Tarvik::Sdk::Foundation {

/// The exception's message followed by each nested cause, one per line after " ---> ".
std::string ExceptionText(const std::exception& exception);
/// The same for a captured exception; a non-standard exception reads "unknown exception".
std::string ExceptionText(const std::exception_ptr& exception);
/// The exception's class with its namespaces, dot-separated ("Tarvik.Sdk.Variantry.LiveOpsRequestException").
std::string ExceptionClassName(const std::exception& exception);
/// The exception's class without its namespaces ("LiveOpsRequestException").
std::string ExceptionShortClassName(const std::exception& exception);

/// The most bytes of an outside text (a server's answer, a parser's message) that go into a log line or
/// an analytics event: enough to recognise an error page, far less than the answers a server may send.
constexpr std::size_t kMaxErrorTextLength = 256;
/// The text cut to kMaxErrorTextLength bytes at a character boundary, "..." added when cut; bytes that
/// are not UTF-8 become '?', so the result can always be written as JSON.
std::string ShortErrorText(std::string_view text);

} // namespace Tarvik::Sdk::Foundation
