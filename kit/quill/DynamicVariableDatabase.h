#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "kit/configuration/Json.h"

namespace TarvikGames::Mirrox {

/// The remote variables by kind, filled from the experiment parameters. Keys are kept without their type
/// prefix and in lower case, so lookups ignore both. Main thread.
class DynamicVariableDatabase {
public:
    /// Refills from the parameters (an object): unchanged values stay (same kind and value: 2 and 2.0
    /// differ), parameters that are gone are dropped. A JSON integer is only an integer, and none when a
    /// 64-bit signed integer cannot hold it; a JSON float is only a double.
    void Update(const Tarvik::Sdk::Configuration::Json& parameters);
    /// Forgets every value.
    void Clear();

    /// The integer under the key, or none.
    std::optional<int64_t> GetInteger(std::string_view key) const;
    /// The double under the key, or none.
    std::optional<double> GetDouble(std::string_view key) const;
    /// The bool under the key, or none.
    std::optional<bool> GetBool(std::string_view key) const;
    /// The text under the key, or none.
    std::optional<std::string> GetText(std::string_view key) const;

    /// The key without a leading "B_", "I_", "F_" or "S_" (either case) and in lower case.
    static std::string NormalizeKey(std::string_view key);

private:
    // Every value as sent (objects and arrays only here), to skip unchanged parameters.
    std::map<std::string, Tarvik::Sdk::Configuration::Json> raw_;
    std::map<std::string, int64_t> integers_;
    std::map<std::string, double> doubles_;
    std::map<std::string, bool> bools_;
    std::map<std::string, std::string> texts_;
};

} // namespace TarvikGames::Mirrox
