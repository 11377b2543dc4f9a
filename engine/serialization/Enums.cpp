/*
 * Keeps one table from enum type to member names, searched first by type and then by name.
 */
#include "engine/serialization/Enums.h"

#include <unordered_map>

namespace engine {

namespace {
std::unordered_map<std::type_index, EnumInfo>& Table() {
    // Built on the first call, so registration works even during static initialisation.
    static std::unordered_map<std::type_index, EnumInfo> table;
    return table;
}
} // namespace

bool EnumInfo::ValueOf(const std::string& member, int& value) const {
    for (const auto& [text, number] : values) {
        if (text == member) {
            value = number;
            return true;
        }
    }
    return false;
}

const EnumInfo* Enums::Find(std::type_index type) {
    auto found = Table().find(type);
    return found != Table().end() ? &found->second : nullptr;
}

void Enums::Add(std::type_index type, EnumInfo info) {
    // Registering a type again replaces its earlier names.
    Table().insert_or_assign(type, std::move(info));
}

} // namespace engine
