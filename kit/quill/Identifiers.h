#pragma once

#include <string>

namespace TarvikGames {

/// The kit's identifiers of this install.
class Identifiers {
public:
    /// The kit's user id: made once (32 hex digits) and kept in the key-value store.
    static std::string GetUserId();
};

} // namespace TarvikGames
