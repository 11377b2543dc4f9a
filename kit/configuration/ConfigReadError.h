#pragma once

#include <stdexcept>

namespace Tarvik::Sdk::Configuration {

/// A JSON value that cannot be read into its member. Readers catch it where the value ends, so only that
/// value is skipped and the member keeps what it held.
class ConfigReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Tarvik::Sdk::Configuration
