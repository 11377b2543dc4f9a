/*
 * Answers typed reads by checking the store's state and then asking the database for exactly that
 * kind. Nothing is converted between kinds: a parameter sent as 2 is an integer only, so reading
 * it as a double gives the default.
 */
#include "kit/quill/DynamicVariable.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "kit/quill/Config.h"

namespace TarvikGames::Mirrox {

namespace {

// Warns only while an engine exists; the read goes ahead either way.
const DynamicVariableDatabase& Checked(std::string_view key) {
    if (!Config::Initialized() && engine::Engine::Current() != nullptr) {
        engine::Log::Warning("You're trying to access " + std::string(key) +
                             " Variantry value before Variantry is initialised.");
    }
    return Config::Database();
}

} // namespace

template <>
int DynamicVariable<int>::Get(std::string_view key, int defaultValue) {
    const std::optional<int64_t> value = Checked(key).GetInteger(key);
    // The store keeps 64-bit integers, so with a 32-bit int 3000000000 yields the default instead
    // of a narrowed, wrong number.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(*value);
}

template <>
double DynamicVariable<double>::Get(std::string_view key, double defaultValue) {
    return Checked(key).GetDouble(key).value_or(defaultValue);
}

template <>
bool DynamicVariable<bool>::Get(std::string_view key, bool defaultValue) {
    return Checked(key).GetBool(key).value_or(defaultValue);
}

template <>
std::string DynamicVariable<std::string>::Get(std::string_view key, std::string defaultValue) {
    return Checked(key).GetText(key).value_or(std::move(defaultValue));
}

} // namespace TarvikGames::Mirrox
