/*
 * Turns a shared-asset reference into a path. Null succeeds with an empty path, which
 * ReadSharedAsset takes as clearing the field, so an empty "asset" string is refused instead.
 */
#include "engine/assets/AssetCache.h"

#include <nlohmann/json.hpp>

namespace engine {

bool ReadAssetPath(const Json& value, std::string& path, ReadContext& context) {
    if (value.is_null()) {
        path.clear();
        return true;
    }
    if (value.is_object() && value.size() == 1 && value.contains("asset") && value["asset"].is_string() &&
        !value["asset"].get<std::string>().empty()) {
        path = value["asset"].get<std::string>();
        return true;
    }
    context.Error("expected null or {\"asset\": path}, got " + value.dump());
    return false;
}

} // namespace engine
