#pragma once

#include <initializer_list>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

/// Member names of an enum type, so that files may name enum values instead of numbering them.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;

    /// The number of a member name; false when there is none.
    bool ValueOf(const std::string& member, int& value) const;
};

/// The process-wide table of enum names, filled once at start-up.
class Enums {
public:
    /// Registers the member names of an enum type.
    template <typename E>
    static void Register(std::string name, std::initializer_list<std::pair<const char*, E>> members) {
        EnumInfo info{std::move(name), {}};
        for (const auto& [member, value] : members) {
            info.values.emplace_back(member, static_cast<int>(value));
        }
        Add(std::type_index(typeid(E)), std::move(info));
    }
    /// The names of an enum type, or null when it has none.
    static const EnumInfo* Find(std::type_index type);

private:
    static void Add(std::type_index type, EnumInfo info);
};

} // namespace engine
