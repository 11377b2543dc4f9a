/*
 * Reads a persisted id and, when none is stored, makes one from random numbers and saves it for
 * later calls.
 */
#include "kit/quill/Identifiers.h"

#include <random>

#include <fmt/format.h>

#include "engine/prefs/Prefs.h"

namespace TarvikGames {

namespace {
constexpr const char* kUserIdKey = "com.tarvikgames.identifiers.user_id";
}

std::string Identifiers::GetUserId() {
    std::string id = engine::Prefs::GetString(kUserIdKey);
    if (id.empty()) {
        std::random_device device;
        std::mt19937_64 generator{(static_cast<uint64_t>(device()) << 32) | device()};
        // Zero padding keeps each 64-bit number at 16 digits, so the id has 32.
        id = fmt::format("{:016x}{:016x}", generator(), generator());
        engine::Prefs::SetString(kUserIdKey, id);
        engine::Prefs::Save();
    }
    return id;
}

} // namespace TarvikGames
