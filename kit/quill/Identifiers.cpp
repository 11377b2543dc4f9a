#include "kit/quill/Identifiers.h"

#include "engine/prefs/Prefs.h"
#include "kit/core/Guid.h"

namespace TarvikGames {

namespace {
constexpr const char* kUserIdKey = "com.tarvikgames.identifiers.user_id";
}

std::string Identifiers::GetUserId() {
    std::string id = engine::Prefs::GetString(kUserIdKey);
    if (id.empty()) {
        id = Tarvik::Sdk::Foundation::NewGuid();
        engine::Prefs::SetString(kUserIdKey, id);
        engine::Prefs::Save();
    }
    return id;
}

std::string Identifiers::TarvikGamesId() {
    return GetUserId();
}

} // namespace TarvikGames
