/*
 * Reads single JSON values into C++ members and matches the names around them. The ReadJson
 * overloads check the JSON type before they assign and throw ConfigReadError on a mismatch, so a
 * refused value leaves the member as it was. FindMemberKey maps a JSON key to a member index, and
 * CheckTypeName tests an object's "$type" entry against the expected class.
 */
#include "kit/configuration/ConfigSerializer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace Tarvik::Sdk::Configuration {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts are needed because tolower is undefined for negative values other than
               // EOF, and a plain char may be negative.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

void ReadJson(const Json& json, bool& value) {
    if (!json.is_boolean()) {
        throw ConfigReadError("Expected a boolean, got " + json.dump());
    }
    value = json.get<bool>();
}

void ReadJson(const Json& json, int32_t& value) {
    // Unsigned is tested first because is_number_integer is true for it as well, and a value above
    // the int64_t range would not survive that conversion. 3000000000 exceeds 2147483647, so it
    // skips the assignment and reaches the throw, as does a floating-point 1.0.
    if (json.is_number_unsigned()) {
        if (json.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())) {
            value = static_cast<int32_t>(json.get<uint64_t>());
            return;
        }
    } else if (json.is_number_integer()) {
        const int64_t number = json.get<int64_t>();
        if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
            value = static_cast<int32_t>(number);
            return;
        }
    }
    throw ConfigReadError("Expected a 32-bit integer, got " + json.dump());
}

void ReadJson(const Json& json, float& value) {
    if (!json.is_number()) {
        throw ConfigReadError("Expected a number, got " + json.dump());
    }
    value = NarrowToFloat(json.get<double>());
}

void ReadJson(const Json& json, double& value) {
    if (!json.is_number() || !std::isfinite(json.get<double>())) {
        throw ConfigReadError("Expected a number, got " + json.dump());
    }
    value = json.get<double>();
}

void ReadJson(const Json& json, std::string& value) {
    if (!json.is_string()) {
        throw ConfigReadError("Expected a string, got " + json.dump());
    }
    value = json.get<std::string>();
}

// An exact match anywhere beats one that ignores case: with keys "Name" and "name", the key "name"
// gives 1, while "NAME" gives 0, the first that fits. No match gives -1.
int FindMemberKey(const std::vector<std::string>& keys, std::string_view key) {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) {
            return static_cast<int>(i);
        }
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        if (EqualsIgnoringCase(keys[i], key)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CheckTypeName(const Json& object, std::string_view fullName,
                   const std::vector<std::string>& formerNames) {
    const auto entry = object.find("$type");
    // An object without "$type" is accepted; an entry that is not a string falls through to the
    // throw.
    if (entry == object.end()) {
        return;
    }
    if (entry->is_string()) {
        // "Full.Name, Module": only the class name counts.
        std::string_view name = entry->get_ref<const std::string&>();
        // Without a comma find returns npos and substr keeps the whole text, so "Full.Name" and
        // "Full.Name , Module" both give "Full.Name".
        name = Trim(name.substr(0, name.find(',')));
        if (name == fullName ||
            std::find(formerNames.begin(), formerNames.end(), name) != formerNames.end()) {
            return;
        }
    }
    throw ConfigReadError("Type name " + entry->dump() + " is not " + std::string(fullName));
}

} // namespace Tarvik::Sdk::Configuration
