#pragma once

#include <string>
#include <string_view>

namespace TarvikGames::Mirrox {

/// Typed reads of the remote variables. The key may carry a type prefix ("I_LEVEL_ORDER" reads
/// LEVEL_ORDER) and is looked up ignoring case. Defined for int, double, bool and std::string.
template <typename T>
class DynamicVariable {
public:
    /// The store's value for the key, else the default. Reading before the store is initialised logs a
    /// warning and still answers what the store holds (the cached or default response).
    static T Get(std::string_view key, T defaultValue);
};

} // namespace TarvikGames::Mirrox
