/*
 * Thin forwards to nlohmann::json with no kind checks of their own, so a caller asks IsList or
 * IsMap before it indexes or walks a value.
 */
#include "engine/serialization/JsonAccess.h"

#include <nlohmann/json.hpp>

namespace engine {

bool IsNull(const Json& value) {
    return value.is_null();
}

bool IsList(const Json& value) {
    return value.is_array();
}

bool IsMap(const Json& value) {
    return value.is_object();
}

// Null gives 0 and a plain value such as 5 gives 1, so a count alone does not prove a list.
std::size_t ListSize(const Json& value) {
    return value.size();
}

const Json& ListItem(const Json& value, std::size_t index) {
    return value[index];
}

void ForEachMember(const Json& value, const std::function<void(const std::string&, const Json&)>& visit) {
    for (const auto& [key, item] : value.items()) {
        visit(key, item);
    }
}

std::string Dump(const Json& value) {
    return value.dump();
}

} // namespace engine
