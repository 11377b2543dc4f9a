#pragma once

#include <stdexcept>
#include <string>

namespace Tarvik::Sdk::Configuration {

/// A handle was asked for before Config::Initialize.
class ConfigNotInitializedException : public std::logic_error {
public:
    ConfigNotInitializedException()
        : std::logic_error(
              "Configuration has not been initialized. Call 'Config.Initialize' before accessing Config.") {}
};

/// A class that cannot serve as a configuration record.
class InvalidConfigTypeException : public std::logic_error {
public:
    /// The message names the class and the reason.
    InvalidConfigTypeException(const std::string& typeName, const std::string& reason)
        : std::logic_error("Type " + typeName + " is an invalid config type. " + reason) {}
};

} // namespace Tarvik::Sdk::Configuration
